// Where the windows open, and the edge of the about box's panel.

#include "About.h"
#include "Application.h"
#include "Form1.h"
#include "PrintPreview.h"
#include "WindowTest.h"

#include <QFrame>
#include <QScreen>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// True when window's middle is the middle of its screen's free area, to the pixel that
// halving an odd size leaves over.
bool isCentred(const QWidget *window)
{
    const QPoint offset
        = window->frameGeometry().center() - window->screen()->availableGeometry().center();
    return qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1;
}

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isValid());
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    void mainWindowOpensCentred()
    {
        QVERIFY(isCentred(m_form.get()));
        QVERIFY(m_form->screen()->availableGeometry().contains(m_form->frameGeometry()));
    }

    void aboutBoxOpensCentredOnTheScreen()
    {
        // Away from the middle, so that a box placed over its main window would show it.
        m_form->move(m_form->screen()->availableGeometry().topLeft());
        bool centred = false;
        BoxAnswerer answerer;
        answerer.setOnBox([&centred] {
            if (auto *box = qobject_cast<TAboutBox *>(QApplication::activeModalWidget()))
                centred = isCentred(box);
        });
        m_form->BitBtn1Click();
        QCOMPARE(answerer.boxes().size(), size_t(1));
        QCOMPARE(answerer.boxes().front().caption, QStringLiteral("About"));
        QVERIFY(centred);
    }

    // A lowered outer bevel (dark above and left, light below and right) around a raised
    // inner one (light above and left, dark below and right).
    void aboutBoxPanelHasItsBevels()
    {
        auto *panel = child<QFrame>(
            child<TAboutBox>(m_form.get(), QStringLiteral("AboutBox")), QStringLiteral("Panel1"));
        const QImage image = panel->grab().toImage();
        const int w = image.width();
        const int h = image.height();
        const QRgb dark = panel->palette().color(QPalette::Dark).rgb();
        const QRgb light = panel->palette().color(QPalette::Light).rgb();
        QVERIFY(dark != light);
        const auto at = [&image](int x, int y) { return image.pixel(x, y) & 0xffffff; };
        const auto is = [](QRgb colour) { return colour & 0xffffff; };

        QCOMPARE(at(w / 2, 0), is(dark)); // outer, top
        QCOMPARE(at(0, h / 2), is(dark)); // outer, left
        QCOMPARE(at(w / 2, h - 1), is(light)); // outer, bottom
        QCOMPARE(at(w - 1, h / 2), is(light)); // outer, right
        QCOMPARE(at(w / 2, 1), is(light)); // inner, top
        QCOMPARE(at(1, h / 2), is(light)); // inner, left
        QCOMPARE(at(w / 2, h - 2), is(dark)); // inner, bottom
        QCOMPARE(at(w - 2, h / 2), is(dark)); // inner, right
        QCOMPARE(panel->geometry(), QRect(8, 8, 281, 161));
    }

    // A print preview is made two thirds of the free height at least, never beyond the free
    // area, as wide as high or as its own hint, and centred.
    void printPreviewGeometry_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("hint");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("full HD, Qt's small hint")
            << QRect(0, 0, 1920, 1040) << QSize(690, 500) << QRect(613, 173, 694, 694);
        QTest::newRow("hint taller than two thirds")
            << QRect(0, 0, 1920, 1040) << QSize(690, 900) << QRect(510, 70, 900, 900);
        QTest::newRow("narrow screen")
            << QRect(0, 0, 600, 1200) << QSize(500, 500) << QRect(0, 200, 600, 800);
        QTest::newRow("hint beyond the screen")
            << QRect(0, 0, 800, 600) << QSize(2000, 2000) << QRect(0, 0, 800, 600);
        QTest::newRow("free area not at the origin (a panel on top)")
            << QRect(0, 30, 1366, 738) << QSize(690, 400) << QRect(338, 153, 690, 492);
        QTest::newRow("height not divisible by 3, rounded up")
            << QRect(0, 0, 1000, 1000) << QSize(100, 100) << QRect(167, 167, 667, 667);
    }

    void printPreviewGeometry()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, hint);
        QFETCH(QRect, geometry);
        const QRect placed = ReadablePreviewGeometry(available, hint);
        QCOMPARE(placed, geometry);
        QVERIFY(placed.height() * 3 >= available.height() * 2);
        QVERIFY(available.contains(placed));
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(PlacementTest)

#include "PlacementTest.moc"
