// Where the windows open, and the edge of the about box's panel; run at 100 % and, as a
// scaled-up laptop screen shows it, at 150 % (QT_SCALE_FACTOR=1.5).

#include "About.h"
#include "Application.h"
#include "Form1.h"
#include "HolidaysPage.h"
#include "PrintPreview.h"
#include "ProductionCalendar.h"
#include "ProductionReport.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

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

// True when the window's frame lies within its screen's free area and its contents take
// at most 90 % of it each way (a pixel more for the rounding of a scaled screen).
bool fitsMostOfTheScreen(const QWidget *window)
{
    const QRect available = window->screen()->availableGeometry();
    const QRect contents = window->geometry();
    return available.contains(window->frameGeometry())
        && contents.width() <= available.width() * 9 / 10 + 1
        && contents.height() <= available.height() * 9 / 10 + 1;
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
        {
            BoxAnswerer answerer; // the box is made when it is first shown
            m_form->BitBtn1Click();
        }
        auto *panel = child<QFrame>(
            child<TAboutBox>(m_form.get(), QStringLiteral("AboutBox")), QStringLiteral("Panel1"));
        const QImage image = panel->grab().toImage();
        if (image.devicePixelRatio() != 1.0)
            QSKIP("the bevels are lines of one pixel; a scaled screen spreads them over two");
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

    // The year's report and its print preview open within the screen, centred, whatever
    // the screen's size and scale.
    void yearReportAndItsPreviewOpenWithinTheScreen()
    {
        YearDayMarks marks;
        QVERIFY(BuiltInYearMarks(2026, marks));
        bool reportChecked = false;
        bool previewChecked = false;
        BoxAnswerer answerer;
        answerer.setOnBox([&] {
            auto *report = qobject_cast<ProductionReport *>(QApplication::activeModalWidget());
            if (!report || reportChecked)
                return;
            reportChecked = true;
            QVERIFY2(fitsMostOfTheScreen(report),
                qPrintable(QStringLiteral("%1,%2 %3x%4")
                               .arg(report->frameGeometry().x())
                               .arg(report->frameGeometry().y())
                               .arg(report->frameGeometry().width())
                               .arg(report->frameGeometry().height())));
            QVERIFY(isCentred(report));
            // The report's own answerer is busy in this call, so a second one sees the preview.
            BoxAnswerer previews;
            previews.setOnBox([&] {
                QWidget *preview = QApplication::activeModalWidget();
                if (!preview || preview->objectName() != QStringLiteral("ReportPreview")
                    || previewChecked)
                    return;
                previewChecked = true;
                QVERIFY(fitsMostOfTheScreen(preview));
                QVERIFY(isCentred(preview));
            });
            QTest::mouseClick(report->ReportPrint, Qt::LeftButton);
        });
        ProductionReport report(marks, m_form.get());
        report.exec();
        QVERIFY(reportChecked);
        QVERIFY(previewChecked);
    }

    // The legend under the holiday grid: its lines apart, so that the samples' backgrounds of
    // one line never touch those of the next, as painted at the screen's scale.
    void holidayLegendLinesStayApart()
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        QWidget *legend = child<QWidget>(m_form.get(), QStringLiteral("HolidayLegend"));
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        const auto label = [legend](int i) {
            return child<QLabel>(legend, QStringLiteral("HolidayLegend%1").arg(i));
        };
        // Lines one above the other: 1 and 2, then 3 and 4, then 5.
        for (const auto &[upper, lower] : { std::pair { 1, 3 }, std::pair { 3, 5 } }) {
            QVERIFY(label(upper)->geometry().bottom() < label(lower)->geometry().top());
            QCOMPARE(label(upper)->geometry().left(), label(lower)->geometry().left());
        }
        const QImage image = legend->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        // Down the middle of the first line's sample ("&nbsp;7&nbsp;" at the label's left):
        // the holiday's red, then the legend's own background, then the decree's amber.
        const QColor holiday = QColorFromTColor(calendar->HolidayBkColor());
        const QColor decree = QColorFromTColor(calendar->DecreeDayBkColor());
        const QColor plain = image.pixelColor(image.width() - 1, 0);
        const int x = int((label(1)->geometry().left() + 3) * scale);
        int lastHoliday = -1;
        int firstDecreeAfter = -1;
        int plainBetween = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QColor colour = image.pixelColor(x, y);
            if (colour == holiday) {
                lastHoliday = y;
                plainBetween = 0;
            } else if (colour == decree && lastHoliday >= 0) {
                firstDecreeAfter = y;
                break;
            } else if (colour == plain && lastHoliday >= 0) {
                ++plainBetween;
            }
        }
        QVERIFY2(lastHoliday >= 0, "no holiday sample painted");
        QVERIFY2(firstDecreeAfter > lastHoliday, "no decree sample under it");
        QVERIFY2(plainBetween >= 2,
            qPrintable(QStringLiteral("%1 background pixels between the lines").arg(plainBetween)));
    }

    // The bounds of the larger dialogs: the wanted size, at most 90 % of the free area each
    // way (rounded down), centred on it.
    void withinScreenGeometry_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("fits as it is")
            << QRect(0, 0, 1920, 1040) << QSize(850, 426) << QRect(535, 307, 850, 426);
        QTest::newRow("the report at 150 % on a 1366 x 768 laptop at 125 %")
            << QRect(0, 0, 728, 390) << QSize(1167, 960) << QRect(37, 20, 655, 351);
        QTest::newRow("too wide only")
            << QRect(0, 0, 800, 600) << QSize(1000, 300) << QRect(40, 150, 720, 300);
        QTest::newRow("free area not at the origin (a panel on top)")
            << QRect(0, 30, 1366, 738) << QSize(2000, 2000) << QRect(69, 67, 1229, 664);
        QTest::newRow("nothing wanted")
            << QRect(0, 0, 800, 600) << QSize(0, 0) << QRect(400, 300, 0, 0);
    }

    void withinScreenGeometry()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, wanted);
        QFETCH(QRect, geometry);
        const QRect placed = WithinScreenGeometry(available, wanted);
        QCOMPARE(placed, geometry);
        QVERIFY(placed.isEmpty() || available.contains(placed));
    }

    // A print preview is made two thirds of the free height at least, never beyond 90 % of
    // the free area, as wide as high or as its own hint, and centred.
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
            << QRect(0, 0, 600, 1200) << QSize(500, 500) << QRect(30, 200, 540, 800);
        QTest::newRow("hint beyond the screen")
            << QRect(0, 0, 800, 600) << QSize(2000, 2000) << QRect(40, 30, 720, 540);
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
        QVERIFY(placed.width() * 10 <= available.width() * 9);
        QVERIFY(placed.height() * 10 <= available.height() * 9);
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(PlacementTest)

#include "PlacementTest.moc"
