// The "Вычисления" and "Календарь" pages through their real widgets.

#include "CalcPage.h"
#include "About.h"
#include "Application.h"
#include "AuthorDay.h"
#include "CalendarPage.h"
#include "Form1.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "WindowTest.h"
#include "__Date.h"
#include "zuCalend.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

const QString kStrange
    = QStringLiteral("Странная ошибка-%1 (видимо программист попался бестолковый)");

QString wrongDate(int field, const QString &text)
{
    return QStringLiteral("Бестолочь. \"Дата%1\"=").arg(field) + text
        + QStringLiteral(" НЕ корректна !");
}

} // namespace

class CalcPageTest : public QObject
{
    Q_OBJECT

private:
    // The offscreen platform does not give the activation back to the window after a box
    // closed, as a desktop does, so the test does.
    void activate() { QVERIFY(ActivateWindow(m_form.get())); }

    // F3 as the user presses it.
    void calculate()
    {
        activate();
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
    }

    // Types into a field as a user would: select all, then type.
    static void type(QWidget *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            QTest::keyClicks(field, text);
    }

private slots:
    void initTestCase()
    {
        // The tables use the classic examples of the window that ends with 2015.
        SetTwoDigitYearWindowEnd(2015);
        m_fixture = std::make_unique<WindowFixture>(QDate(1999, 3, 5));
        QVERIFY(m_fixture->isValid());
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
    }

    void init()
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(0);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(0); // all days, holidays counted
        control<QCheckBox>(m_form, "CheckBox1")->setChecked(false);
    }

    void cleanupTestCase()
    {
        m_form.reset();
        m_fixture.reset();
    }

    void plainModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("date1");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("date2");
        QTest::addColumn<QString>("wantDate1");
        QTest::addColumn<QString>("wantCount");
        QTest::addColumn<QString>("wantDate2");
        QTest::addColumn<QString>("wantResult");
        QTest::addColumn<QString>("message");

        QTest::newRow("0: one day is the same day") << 0 << "01.01.1999"
                                                    << "1"
                                                    << ""
                                                    << "01.01.1999"
                                                    << "1"
                                                    << "01.01.1999"
                                                    << "01.01.1999"
                                                    << "";
        QTest::newRow("0: zero acts as one") << 0 << "01.01.1999"
                                             << "0"
                                             << ""
                                             << "01.01.1999"
                                             << "0"
                                             << "01.01.1999"
                                             << "01.01.1999"
                                             << "";
        QTest::newRow("0: 31 days") << 0 << "01.01.1999"
                                    << "31"
                                    << ""
                                    << "01.01.1999"
                                    << "31"
                                    << "31.01.1999"
                                    << "31.01.1999"
                                    << "";
        QTest::newRow("0: 365 days") << 0 << "01.01.1999"
                                     << "365"
                                     << ""
                                     << "01.01.1999"
                                     << "365"
                                     << "31.12.1999"
                                     << "31.12.1999"
                                     << "";
        QTest::newRow("0: 366 days crosses the year") << 0 << "01.01.1999"
                                                      << "366"
                                                      << ""
                                                      << "01.01.1999"
                                                      << "366"
                                                      << "01.01.2000"
                                                      << "01.01.2000"
                                                      << "";
        QTest::newRow("0: negative count becomes 0") << 0 << "01.01.1999"
                                                     << "-5"
                                                     << ""
                                                     << "01.01.1999"
                                                     << "0"
                                                     << "01.01.1999"
                                                     << "01.01.1999"
                                                     << "";
        QTest::newRow("0: pasted letters become 0") << 0 << "01.01.1999"
                                                    << "abc"
                                                    << ""
                                                    << "01.01.1999"
                                                    << "0"
                                                    << "01.01.1999"
                                                    << "01.01.1999"
                                                    << "";
        QTest::newRow("0: leap February") << 0 << "28.02.2000"
                                          << "2"
                                          << ""
                                          << "28.02.2000"
                                          << "2"
                                          << "29.02.2000"
                                          << "29.02.2000"
                                          << "";
        QTest::newRow("0: century year 1900 has no 29 February") << 0 << "28.02.1900"
                                                                 << "2"
                                                                 << ""
                                                                 << "28.02.1900"
                                                                 << "2"
                                                                 << "01.03.1900"
                                                                 << "01.03.1900"
                                                                 << "";
        QTest::newRow("0: two-digit year 99") << 0 << "05.03.99"
                                              << "1"
                                              << ""
                                              << "05.03.99"
                                              << "1"
                                              << "05.03.1999"
                                              << "05.03.1999"
                                              << "";
        QTest::newRow("0: two-digit year 15") << 0 << "05.03.15"
                                              << "1"
                                              << ""
                                              << "05.03.15"
                                              << "1"
                                              << "05.03.2015"
                                              << "05.03.2015"
                                              << "";
        QTest::newRow("0: two-digit year 16") << 0 << "05.03.16"
                                              << "1"
                                              << ""
                                              << "05.03.16"
                                              << "1"
                                              << "05.03.1916"
                                              << "05.03.1916"
                                              << "";
        QTest::newRow("0: empty Date1") << 0 << ""
                                        << "1"
                                        << ""
                                        << ""
                                        << "1"
                                        << "?"
                                        << "?" << wrongDate(1, "");
        QTest::newRow("0: blanks quoted unchanged") << 0 << "  x "
                                                    << "1"
                                                    << ""
                                                    << "  x "
                                                    << "1"
                                                    << "?"
                                                    << "?" << wrongDate(1, "  x ");
        QTest::newRow("0: before 1583") << 0 << "01.01.1500"
                                        << "1"
                                        << ""
                                        << "01.01.1500"
                                        << "1"
                                        << "?"
                                        << "?" << kStrange.arg(1);
        QTest::newRow("0: a count beyond the calendar") << 0 << "01.01.1999"
                                                        << "2000000000"
                                                        << ""
                                                        << "01.01.1999"
                                                        << "2000000000"
                                                        << "?"
                                                        << "?" << kStrange.arg(1);
        QTest::newRow("0: a count beyond 32 bits becomes 0") << 0 << "01.01.1999"
                                                             << "3000000000"
                                                             << ""
                                                             << "01.01.1999"
                                                             << "0"
                                                             << "01.01.1999"
                                                             << "01.01.1999"
                                                             << "";
        QTest::newRow("0: year after 9999") << 0 << "31.12.9999"
                                            << "2"
                                            << ""
                                            << "31.12.9999"
                                            << "2"
                                            << "01.01.10000"
                                            << "01.01.10000"
                                            << "";

        QTest::newRow("1: same day is 1") << 1 << "05.03.1999"
                                          << "7"
                                          << "05.03.1999"
                                          << "05.03.1999"
                                          << "1"
                                          << "05.03.1999"
                                          << "1"
                                          << "";
        QTest::newRow("1: common year") << 1 << "01.01.1999"
                                        << ""
                                        << "31.12.1999"
                                        << "01.01.1999"
                                        << "365"
                                        << "31.12.1999"
                                        << "365"
                                        << "";
        QTest::newRow("1: leap year") << 1 << "01.01.2000"
                                      << ""
                                      << "31.12.2000"
                                      << "01.01.2000"
                                      << "366"
                                      << "31.12.2000"
                                      << "366"
                                      << "";
        QTest::newRow("1: across a year end") << 1 << "30.12.1999"
                                              << ""
                                              << "02.01.2000"
                                              << "30.12.1999"
                                              << "4"
                                              << "02.01.2000"
                                              << "4"
                                              << "";
        QTest::newRow("1: Date2 before Date1")
            << 1 << "02.01.1999"
            << "9"
            << "01.01.1999"
            << "02.01.1999"
            << "0"
            << "01.01.1999"
            << "?" << QStringLiteral("Бестолочь. \"Дата2\" меньше, чем \"Дата1\"  !!!");
        QTest::newRow("1: wrong Date1") << 1 << "1.1.1999"
                                        << "9"
                                        << "01.01.1999"
                                        << "1.1.1999"
                                        << "0"
                                        << "01.01.1999"
                                        << "?" << wrongDate(1, "1.1.1999");
        QTest::newRow("1: wrong Date2") << 1 << "01.01.1999"
                                        << "9"
                                        << "31.02.1999"
                                        << "01.01.1999"
                                        << "0"
                                        << "31.02.1999"
                                        << "?" << wrongDate(2, "31.02.1999");
        QTest::newRow("1: before 1583") << 1 << "01.01.1500"
                                        << "9"
                                        << "01.01.1600"
                                        << "01.01.1500"
                                        << "0"
                                        << "01.01.1600"
                                        << "?" << kStrange.arg(3);

        QTest::newRow("2: 365 days back") << 2 << ""
                                          << "365"
                                          << "31.12.1999"
                                          << "01.01.1999"
                                          << "365"
                                          << "31.12.1999"
                                          << "01.01.1999"
                                          << "";
        QTest::newRow("2: back over 29 February") << 2 << ""
                                                  << "3"
                                                  << "01.03.2000"
                                                  << "28.02.2000"
                                                  << "3"
                                                  << "01.03.2000"
                                                  << "28.02.2000"
                                                  << "";
        QTest::newRow("2: wrong Date2") << 2 << "x"
                                        << "3"
                                        << "abc"
                                        << "?"
                                        << "3"
                                        << "abc"
                                        << "?" << wrongDate(2, "abc");
        QTest::newRow("2: back before 1583") << 2 << ""
                                             << "5"
                                             << "02.01.1583"
                                             << "?"
                                             << "5"
                                             << "02.01.1583"
                                             << "?" << kStrange.arg(4);
        QTest::newRow("2: 300 characters")
            << 2 << ""
            << "1" << QString(300, '7') << "?"
            << "1" << QString(300, '7') << "?" << wrongDate(2, QString(300, '7'));
    }

    // Two-digit years read in the window of the year the program runs in.
    void twoDigitYearsInTheWindow_data()
    {
        QTest::addColumn<int>("lastYear");
        QTest::addColumn<QString>("date1");
        QTest::addColumn<QString>("wantDate2");
        QTest::newRow("2026: 27 is 2027") << 2045 << "15.01.27"
                                          << "15.01.2027";
        QTest::newRow("2026: 20 is 2020") << 2045 << "16.03.20"
                                          << "16.03.2020";
        QTest::newRow("2026: 45 is 2045") << 2045 << "01.01.45"
                                          << "01.01.2045";
        QTest::newRow("2026: 46 is 1946") << 2045 << "01.01.46"
                                          << "01.01.1946";
        QTest::newRow("classic: 16 is 1916") << 2015 << "05.03.16"
                                             << "05.03.1916";
    }

    void twoDigitYearsInTheWindow()
    {
        QFETCH(int, lastYear);
        QFETCH(QString, date1);
        SetTwoDigitYearWindowEnd(static_cast<std::uint16_t>(lastYear));
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        control<QLineEdit>(m_form, "Edit1")->setText(date1);
        control<TSpinEdit>(m_form, "SpinEdit1")->setText(QStringLiteral("1"));
        BoxAnswerer boxes;
        calculate();
        SetTwoDigitYearWindowEnd(2015);
        QTEST(control<QLineEdit>(m_form, "Edit2")->text(), "wantDate2");
        QTEST(control<QLineEdit>(m_form, "EditRes")->text(), "wantDate2");
        QVERIFY(boxes.boxes().empty());
    }

    void plainModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, date1);
        QFETCH(QString, count);
        QFETCH(QString, date2);
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(mode);
        control<QLineEdit>(m_form, "Edit1")->setText(date1);
        control<TSpinEdit>(m_form, "SpinEdit1")->setText(count);
        control<QLineEdit>(m_form, "Edit2")->setText(date2);
        BoxAnswerer boxes;
        calculate();
        QTEST(control<QLineEdit>(m_form, "Edit1")->text(), "wantDate1");
        QTEST(control<TSpinEdit>(m_form, "SpinEdit1")->text(), "wantCount");
        QTEST(control<QLineEdit>(m_form, "Edit2")->text(), "wantDate2");
        QTEST(control<QLineEdit>(m_form, "EditRes")->text(), "wantResult");
        QFETCH(QString, message);
        if (message.isEmpty()) {
            QVERIFY(boxes.boxes().empty());
        } else {
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
            QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
            QCOMPARE(boxes.boxes()[0].text, message);
        }
    }

    void weekdayLabelsFollowEveryWrite()
    {
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        type(control<QLineEdit>(m_form, "Edit1"), "05.03.1999");
        QCOMPARE(control<QLabel>(m_form, "Label5")->text(), QStringLiteral("Пятница"));
        type(control<QLineEdit>(m_form, "Edit1"), "01.01.1500");
        QCOMPARE(control<QLabel>(m_form, "Label5")->text(), QStringLiteral("???"));
        type(control<QLineEdit>(m_form, "Edit1"), "31.02.1999");
        QCOMPARE(control<QLabel>(m_form, "Label5")->text(), QString());
        control<QLineEdit>(m_form, "Edit1")->setText("04.01.1999");
        control<TSpinEdit>(m_form, "SpinEdit1")->setValue(2);
        calculate();
        QCOMPARE(control<QLabel>(m_form, "Label7")->text(), QStringLiteral("Вторник"));
        QVERIFY(control<QLabel>(m_form, "Label6")->text().isEmpty());
    }

    void fieldStatesPerMode()
    {
        const auto yellow
            = [](QWidget *w) { return w->palette().color(QPalette::Base) == QColor(255, 255, 0); };
        for (int mode : { 0, 1, 2 }) {
            QTest::mouseClick(
                control<TRadioGroup>(m_form, "RadioGroup1")->button(mode), Qt::LeftButton);
            QCOMPARE(control<TRadioGroup>(m_form, "RadioGroup1")->ItemIndex(), mode);
            QCOMPARE(yellow(control<QLineEdit>(m_form, "Edit2"))
                    && control<QLineEdit>(m_form, "Edit2")->isReadOnly(),
                mode == 0);
            QCOMPARE(yellow(control<TSpinEdit>(m_form, "SpinEdit1"))
                    && control<TSpinEdit>(m_form, "SpinEdit1")->isReadOnly(),
                mode == 1);
            QCOMPARE(yellow(control<QLineEdit>(m_form, "Edit1"))
                    && control<QLineEdit>(m_form, "Edit1")->isReadOnly(),
                mode == 2);
            QCOMPARE(control<TSpinEdit>(m_form, "SpinEdit1")->height(), 28);
        }
        QVERIFY(control<QLineEdit>(m_form, "EditRes")->isReadOnly());
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->focusPolicy() & Qt::TabFocus, 0);
    }

    void readOnlyCountDoesNotStep()
    {
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(1);
        control<TSpinEdit>(m_form, "SpinEdit1")->setValue(5);
        activate();
        control<TSpinEdit>(m_form, "SpinEdit1")->setFocus();
        for (Qt::Key key : { Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_7 })
            QTest::keyClick(control<TSpinEdit>(m_form, "SpinEdit1"), key);
        QCOMPARE(control<TSpinEdit>(m_form, "SpinEdit1")->text(), QStringLiteral("5"));
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        control<TSpinEdit>(m_form, "SpinEdit1")->setFocus();
        QTest::keyClick(control<TSpinEdit>(m_form, "SpinEdit1"), Qt::Key_Up);
        QCOMPARE(control<TSpinEdit>(m_form, "SpinEdit1")->text(), QStringLiteral("6"));
    }

    void noConditionChangesNothing()
    {
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(-1);
        control<QLineEdit>(m_form, "Edit1")->setText("01.01.1999");
        control<QLineEdit>(m_form, "Edit2")->setText("keep");
        control<QLineEdit>(m_form, "EditRes")->setText("keep");
        BoxAnswerer boxes;
        calculate();
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("keep"));
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("keep"));
        QVERIFY(boxes.boxes().empty());
    }

    void noModeOnlyMarksTheResult()
    {
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(-5);
        QCOMPARE(control<TRadioGroup>(m_form, "RadioGroup1")->ItemIndex(), -1);
        control<QLineEdit>(m_form, "Edit1")->setText("01.01.1999");
        control<QLineEdit>(m_form, "Edit2")->setText("keep");
        calculate();
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("?"));
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("keep"));
    }

    void f5SwapsTheDatesWhateverTheirState()
    {
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0); // Edit2 is read-only
        control<QLineEdit>(m_form, "Edit1")->setText("05.03.1999");
        control<QLineEdit>(m_form, "Edit2")->setText("06.03.1999");
        for (QLineEdit *field :
            { control<QLineEdit>(m_form, "Edit1"), control<QLineEdit>(m_form, "Edit2") }) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_F5);
        }
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("05.03.1999"));
        control<QLineEdit>(m_form, "Edit1")->setFocus();
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F5);
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("06.03.1999"));
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("05.03.1999"));
        QCOMPARE(control<QLabel>(m_form, "Label5")->text(), QStringLiteral("Суббота"));
        QCOMPARE(control<QLabel>(m_form, "Label7")->text(), QStringLiteral("Пятница"));
        // F5 belongs to the two date fields only.
        control<TSpinEdit>(m_form, "SpinEdit1")->setFocus();
        QTest::keyClick(control<TSpinEdit>(m_form, "SpinEdit1"), Qt::Key_F5);
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("06.03.1999"));
    }

    void todayButtonPerMode()
    {
        const QString today = QStringLiteral("05.03.1999");
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        control<QLineEdit>(m_form, "Edit1")->setText("x");
        control<QLineEdit>(m_form, "Edit2")->setText("y");
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn7"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), today);
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("y"));

        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(1);
        control<QLineEdit>(m_form, "Edit1")->setText("01.01.2000");
        control<QLineEdit>(m_form, "Edit2")->setText("02.01.2000");
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn7"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("01.01.2000"));
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("02.01.2000"));
        control<QLineEdit>(m_form, "Edit2")->setText("abc");
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn7"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("01.01.2000"));
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), today);

        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(2);
        control<QLineEdit>(m_form, "Edit1")->setText("x");
        control<QLineEdit>(m_form, "Edit2")->setText("y");
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn7"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("x"));
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), today);
    }

    void calendarPageTransfers()
    {
        BoxAnswerer boxes;
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(1);
        control<TRadioGroup>(m_form, "RadioGroup1")
            ->setItemIndex(2); // Edit1 read-only: written all the same
        control<QLineEdit>(m_form, "Edit1")->setText("05.03.1999");
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn5"), Qt::LeftButton);
        QCOMPARE(control<QCalendarWidget>(m_form, "MonCal1")->selectedDate(), QDate(1999, 3, 5));
        QTest::mouseClick(control<QPushButton>(m_form, "Button2"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("05.03.1999"));
        QCOMPARE(control<QLabel>(m_form, "Label7")->text(), QStringLiteral("Пятница"));

        control<QLineEdit>(m_form, "Edit2")->setText("01.02.15");
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn6"), Qt::LeftButton);
        QCOMPARE(control<QCalendarWidget>(m_form, "MonCal1")->selectedDate(), QDate(2015, 2, 1));
        QTest::mouseClick(control<QPushButton>(m_form, "Button1"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("01.02.2015"));
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn4"), Qt::LeftButton);
        QCOMPARE(control<QCalendarWidget>(m_form, "MonCal1")->selectedDate(), QDate(1999, 3, 5));
        QVERIFY(boxes.boxes().empty());

        control<QLineEdit>(m_form, "Edit1")->setText("?");
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn5"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].text, wrongDate(1, "?"));
        QCOMPARE(control<QCalendarWidget>(m_form, "MonCal1")->selectedDate(), QDate(1999, 3, 5));
    }

    void calendarGreetsOnAuthorDayOnly()
    {
        BoxAnswerer boxes;
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(1);
        // The calendar's click signal, as a click on a day emits it.
        const auto click = [this](const QDate &date) {
            control<QCalendarWidget>(m_form, "MonCal1")->setSelectedDate(date);
            emit control<QCalendarWidget>(m_form, "MonCal1")->clicked(date);
        };
        click(QDate(2001, 3, 13));
        QVERIFY(boxes.boxes().empty());
        click(QDate(2001, AuthorDayMonth, AuthorDayDay));
        click(QDate(2001, AuthorDayMonth, AuthorDayDay));
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("В этот день у Автора - День Рождения"));
    }

    void calendarShowsNoBoldDay()
    {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= QDate(2000, month, 1).daysInMonth(); ++day) {
                const QDate date(2000, month, day);
                QVERIFY(
                    control<QCalendarWidget>(m_form, "MonCal1")->dateTextFormat(date).fontWeight()
                    <= QFont::Normal);
            }
        }
        QCOMPARE(
            control<QCalendarWidget>(m_form, "MonCal1")->weekdayTextFormat(Qt::Sunday).fontWeight(),
            int(QFont::Normal));
    }

    // Each page works without the window: the calculation page walks the holiday calendar
    // it is handed and asks for the banner; the calendar page offers its date to a field
    // and asks for a field's date, by its signals.
    void pagesWorkWithoutTheWindow()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QWidget holder;
        auto *calendar = new zuCalendar(&holder);
        calendar->setHolidayNameDirDays(dir.path() + "/");
        calendar->LoadHolidays();
        calendar->setShownDate(QDate(2026, 12, 15));
        QVERIFY(calendar->MarkDayHoliday()); // a Tuesday made a holiday
        calendar->SaveHolidays();

        CalcPage calc;
        calc.build();
        int calendarAsked = 0;
        calc.setHolidayCalendar([&]() -> zuCalendar & {
            ++calendarAsked;
            return *calendar;
        });
        calc.show();
        QSignalSpy banner(&calc, &CalcPage::bannerDue);
        calc.setMode(1);
        calc.setCondition(3); // without Saturdays and Sundays
        calc.setWithoutHolidays(true);
        calc.setDateFieldText(1, QStringLiteral("14.12.2026")); // a Monday
        calc.setDateFieldText(2, QStringLiteral("20.12.2026")); // the Sunday after
        QTest::mouseClick(calc.findChild<QPushButton *>(QStringLiteral("BitBtn3")), Qt::LeftButton);
        QCOMPARE(banner.count(), 1);
        QVERIFY(calendarAsked > 0);
        QCOMPARE(
            calc.findChild<QLineEdit *>(QStringLiteral("EditRes"))->text(), QStringLiteral("4"));

        CalendarPage page;
        page.build();
        page.show();
        QSignalSpy chosen(&page, &CalendarPage::fieldDateChosen);
        QSignalSpy wanted(&page, &CalendarPage::fieldDateWanted);
        page.ShowFieldOnCalendar(QStringLiteral("01.02.2003"), 2);
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 1);
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("01.02.2003"));
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("BitBtn6")), Qt::LeftButton);
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.at(0).at(0).toInt(), 2);
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(CalcPageTest)

#include "CalcPageTest.moc"
