// The window's pictures are drawn by the program: every picture button shows a picture in
// its normal and its disabled state, and under Fusion the group boxes are framed without
// Fusion's picture, so that showing the window reads no image file.

#include "Form1.h"
#include "GroupFrameStyle.h"
#include "Icons.h"
#include "WindowTest.h"

#include <QAbstractButton>
#include <QFile>
#include <QStyle>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

QImage PictureOf(const QIcon &icon, QIcon::Mode mode)
{
    return icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool HasPaintedPixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

class DrawnPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    // First, before anything else in this program can have read a picture.
    void startingTheWindowLoadsNoImagePlugin()
    {
        // Fusion, which the tests' offscreen platform without a desktop theme takes, under
        // the frame drawn with lines; any other style as it is.
        const QStyle *style = QApplication::style();
        if (const auto *lines = dynamic_cast<const GroupFrameStyle *>(style))
            QCOMPARE(lines->baseStyle()->name(), QStringLiteral("fusion"));
        else
            QCOMPARE_NE(style->name(), QStringLiteral("fusion"));
#ifdef Q_OS_LINUX
        QVERIFY(dynamic_cast<const GroupFrameStyle *>(style));
#endif
        WindowFixture fixture;
        QVERIFY(fixture.isValid());
        const std::unique_ptr<TForm1> form = fixture.startWindow();
        QVERIFY(form);
        // The window as a start shows it: its first page, group boxes and picture buttons.
        QVERIFY(!form->grab().isNull());
#ifdef Q_OS_LINUX
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY2(!mapped.contains("imageformats"), "an image plugin was loaded");
#endif
    }

    void everyPictureButtonShowsBothStates()
    {
        WindowFixture fixture;
        QVERIFY(fixture.isValid());
        const std::unique_ptr<TForm1> form = fixture.startWindow();
        QVERIFY(form);
        for (const char *name : { "BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6",
                 "BitBtn7", "BitBtn8", "BitBtn9", "BitBtn10" }) {
            const QIcon icon = control<QAbstractButton>(form, name)->icon();
            QVERIFY2(!icon.isNull(), name);
            const QImage normal = PictureOf(icon, QIcon::Normal);
            const QImage disabled = PictureOf(icon, QIcon::Disabled);
            QVERIFY2(HasPaintedPixels(normal), name);
            QVERIFY2(HasPaintedPixels(disabled), name);
            QVERIFY2(disabled != normal, name);
        }
    }

    // Only the two calculations share a picture.
    void thePicturesDiffer()
    {
        const ButtonPicture pictures[] = { ButtonPicture::Exit, ButtonPicture::About,
            ButtonPicture::Calculate, ButtonPicture::Today, ButtonPicture::Date1,
            ButtonPicture::Date2, ButtonPicture::Enter, ButtonPicture::Clear };
        for (const ButtonPicture one : pictures) {
            for (const ButtonPicture other : pictures) {
                if (one != other) {
                    QVERIFY(PictureOf(ButtonIcon(one), QIcon::Normal)
                        != PictureOf(ButtonIcon(other), QIcon::Normal));
                }
            }
        }
        QCOMPARE(PictureOf(ButtonIcon(ButtonPicture::Totals), QIcon::Normal),
            PictureOf(ButtonIcon(ButtonPicture::Calculate), QIcon::Normal));
    }
};

KALVIX_WINDOW_TEST_MAIN(DrawnPicturesTest)

#include "DrawnPicturesTest.moc"
