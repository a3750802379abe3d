// The group box frame drawn with lines, against the picture Fusion paints it from: the same
// place for every kind of box, and the same greys to within a few levels.

#include "GroupFrameStyle.h"
#include "QtTestMain.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace kalvix;

namespace {

QImage PaintedBox(QStyle *style, const QString &title, bool checkable)
{
    QGroupBox box(title);
    box.setStyle(style);
    box.setCheckable(checkable);
    auto *layout = new QVBoxLayout(&box);
    layout->addWidget(new QLabel(QStringLiteral("x")));
    box.resize(90, 70);
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of one colour channel between two pictures of one size.
int LargestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return largest;
}

} // namespace

class GroupFrameStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsFusionsFrame_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("titled") << QStringLiteral("Период :") << false;
        QTest::newRow("without a title") << QString() << false;
        QTest::newRow("checkable") << QStringLiteral("Период :") << true;
        QTest::newRow("checkable without a title") << QString() << true;
    }

    void drawsFusionsFrame()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        const auto lines
            = std::make_unique<GroupFrameStyle>(QStyleFactory::create(QStringLiteral("fusion")));
        const QImage expected = PaintedBox(fusion.get(), title, checkable);
        const QImage drawn = PaintedBox(lines.get(), title, checkable);
        QCOMPARE(drawn.size(), expected.size());
        // A frame one pixel off differs by twenty levels and more along a whole side; the
        // pixels beside the corners, which the picture shades a little darker, stay within
        // ten.
        QVERIFY2(LargestDifference(drawn, expected) <= 10,
            qPrintable(
                QStringLiteral("largest difference %1").arg(LargestDifference(drawn, expected))));
    }
};

KALVIX_TEST_MAIN(QApplication, GroupFrameStyleTest)

#include "GroupFrameStyleTest.moc"
