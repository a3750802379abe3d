// The production calendar on the "Праздники" page, through the real widgets and real year
// files in a program directory of the test's own: filling a year, importing a yearly XML
// file, the year's report, and what the grid and the counts make of the marks.

#include "About.h"
#include "Cp1251Codec.h"
#include "Form1.h"
#include "HolidaysPage.h"
#include "PrintPreview.h"
#include "ProductionCalendar.h"
#include "ProductionFigures.h"
#include "ProductionReport.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "SpreadsheetFile.h"
#include "TestFileSystem.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QToolTip>

#include <map>
#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// Every file of a directory with its bytes.
std::map<QString, QByteArray> files(const QString &dir)
{
    std::map<QString, QByteArray> found;
    for (const QFileInfo &info : QDir(dir).entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            found[info.fileName()] = file.readAll();
    }
    return found;
}

const char kCalendar2028[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<calendar year="2028" lang="ru" country="ru">
  <holidays><holiday id="1" title="День народного единства"/></holidays>
  <days>
    <day d="11.03" t="2"/>
    <day d="11.04" t="1" h="1"/>
    <day d="11.06" t="1" f="11.04"/>
    <day d="11.11" t="3"/>
  </days>
</calendar>
)";

QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

} // namespace

class ProductionCalendarPageTest : public QObject
{
    Q_OBJECT

private:
    QByteArray yearFile(int year) const
    {
        QFile file(m_appDir + QStringLiteral("YE%1.czu").arg(year));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void startWindow()
    {
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
    }

    void showOnCalendar(const QDate &date)
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(date);
    }

    QStringList statistics() const
    {
        QStringList values;
        for (QLineEdit *edit : { control<QLineEdit>(m_form, "Edit4"),
                 control<QLineEdit>(m_form, "Edit5"), control<QLineEdit>(m_form, "Edit6"),
                 control<QLineEdit>(m_form, "Edit7"), control<QLineEdit>(m_form, "Edit8"),
                 control<QLineEdit>(m_form, "Edit9"), control<QLineEdit>(m_form, "Edit10") })
            values << edit->text();
        return values;
    }

    // The texts of the report's table, read while the dialog is open.
    QStringList reportRow(const QString &name)
    {
        QStringList texts;
        BoxAnswerer boxes;
        boxes.setOnBox([&] {
            auto *report = qobject_cast<ProductionReport *>(QApplication::activeModalWidget());
            if (!report || !texts.isEmpty())
                return;
            QTableWidget *table = child<QTableWidget>(report, QStringLiteral("ProductionTable"));
            for (int row = 0; row < table->rowCount(); ++row) {
                if (table->verticalHeaderItem(row)->text() != name)
                    continue;
                for (int col = 0; col < table->columnCount(); ++col)
                    texts << table->item(row, col)->text();
            }
        });
        control<QAction>(m_form, "NYearReport")->trigger();
        return texts;
    }

    // Opens the report, runs what on it while it is shown, and closes it.
    void withReport(const std::function<void(ProductionReport *)> &what)
    {
        bool handled = false;
        BoxAnswerer boxes;
        boxes.setOnBox([&] {
            auto *report = qobject_cast<ProductionReport *>(QApplication::activeModalWidget());
            if (!report || handled)
                return;
            handled = true;
            what(report);
        });
        control<QAction>(m_form, "NYearReport")->trigger();
        QVERIFY(handled);
        m_reportBoxes = boxes.boxes();
    }

    void fillShownYear()
    {
        BoxAnswerer boxes;
        control<QAction>(m_form, "NFillYear")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
    }

    TCanvas canvasOf(int day) const
    {
        int col = 0, row = 0;
        control<zuCalendar>(m_form, "zuCalendar1")->CellOfDay(day, col, row);
        return control<zuCalendar>(m_form, "zuCalendar1")->CellCanvas(col, row);
    }

    QString tooltipOver(int day)
    {
        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        int col = 0, row = 0;
        calendar->CellOfDay(day, col, row);
        const QPoint pos = calendar->CellRect(col, row).center();
        QHelpEvent help(QEvent::ToolTip, pos, calendar->mapToGlobal(pos));
        QApplication::sendEvent(calendar, &help);
        return QToolTip::text();
    }

    void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>(QDate(2025, 11, 10));
        QVERIFY(m_fixture->isValid());
        m_appDir = m_fixture->dataFolder();
        QDir::setCurrent(m_appDir);
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    void fillingNovember2025GivesNineteenDays()
    {
        startWindow();
        showOnCalendar(QDate(2025, 11, 10));
        // Without a year file the year already reads as the built-in calendar's fill.
        QCOMPARE(control<QLineEdit>(m_form, "Edit4")->text(), QStringLiteral("19"));
        QVERIFY(!QFileInfo::exists(m_appDir + QStringLiteral("YE2025.czu")));
        {
            BoxAnswerer boxes;
            control<QAction>(m_form, "NFillYear")->trigger();
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
            QCOMPARE(boxes.boxes()[0].text,
                QStringLiteral("Заменить праздники 2025 года по производственному календарю?"));
        }
        const QByteArray file = yearFile(2025);
        // 03.11.2025, moved from Saturday the 1st, stays a holiday and is listed as moved.
        QVERIFY2(file.contains("11:> 3 4\r\n11~> 3\r\n11+> 1\r\n11-> 1\r\n"), file.constData());
        QVERIFY(file.startsWith("01:> 1 2 3 4 5 6 7 8\r\n"));
        // Saturdays 8, 15, 22, 29 (the 1st works); holidays 3 and 4, both working days.
        QCOMPARE(statistics(), (QStringList { "19", "4", "5", "2", "2", "0", "0" }));

        BoxAnswerer boxes;
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(0);
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(1);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(3);
        control<QCheckBox>(m_form, "CheckBox1")->setChecked(true);
        control<QLineEdit>(m_form, "Edit1")->setText(QStringLiteral("01.11.2025"));
        control<QLineEdit>(m_form, "Edit2")->setText(QStringLiteral("30.11.2025"));
        QVERIFY(ActivateWindow(m_form.get()));
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("19"));
        // Mode 0 from Friday 31.10.2025, two counted days: the working Saturday is the 2nd.
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        control<QLineEdit>(m_form, "Edit1")->setText(QStringLiteral("31.10.2025"));
        control<TSpinEdit>(m_form, "SpinEdit1")->setText(QStringLiteral("2"));
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("01.11.2025"));
        QVERIFY(boxes.boxes().empty());
    }

    void gridShowsWorkingAndShortenedDays()
    {
        startWindow();
        showOnCalendar(QDate(2025, 11, 10));
        {
            BoxAnswerer boxes;
            control<QAction>(m_form, "NFillYear")->trigger();
        }
        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        const auto canvasOf = [calendar](int day) {
            int col = 0, row = 0;
            calendar->CellOfDay(day, col, row);
            return calendar->CellCanvas(col, row);
        };
        const TCanvas workingSaturday = canvasOf(1);
        const TCanvas wednesday = canvasOf(5);
        const TCanvas saturday = canvasOf(8);
        const TCanvas holiday = canvasOf(4);
        // A working Saturday: a working day's text on a background of its own.
        QCOMPARE(workingSaturday.BrushColor, calendar->WorkingWeekendBkColor());
        QVERIFY(workingSaturday.BrushColor != wednesday.BrushColor);
        QCOMPARE(workingSaturday.FontColor, wednesday.FontColor);
        QCOMPARE(saturday.FontColor, calendar->SaturdayColor());
        QCOMPARE(holiday.BrushColor, calendar->HolidayBkColor());
        QVERIFY(workingSaturday.Font.underline());
        QVERIFY(!wednesday.Font.underline());
        QCOMPARE(QStringFromCp1251(calendar->DayHint(1)),
            QStringLiteral("Рабочая суббота, сокращённый день (на 1 час короче)"));
        QCOMPARE(QStringFromCp1251(calendar->DayHint(4)), QStringLiteral("Праздник"));
        QCOMPARE(QStringFromCp1251(calendar->DayHint(5)), QString());

        // The hint as the user gets it, over the cell.
        int col = 0, row = 0;
        calendar->CellOfDay(1, col, row);
        const QPoint pos = calendar->CellRect(col, row).center();
        QHelpEvent help(QEvent::ToolTip, pos, calendar->mapToGlobal(pos));
        QApplication::sendEvent(calendar, &help);
        QTRY_COMPARE(QToolTip::text(),
            QStringLiteral("Рабочая суббота, сокращённый день (на 1 час короче)"));

        // 31.12.2025 is a day off by the decree.
        showOnCalendar(QDate(2025, 12, 1));
        QVERIFY(calendar->IsHoliday(31));
        showOnCalendar(QDate(2024, 12, 1));
        QVERIFY2(!calendar->IsShortDay(28), "the year 2024 was not filled");
    }

    void cancelAndMissingDataChangeNothing()
    {
        startWindow();
        showOnCalendar(QDate(2025, 11, 10));
        const auto before = files(m_appDir);
        {
            BoxAnswerer boxes(QMessageBox::Cancel);
            control<QAction>(m_form, "NFillYear")->trigger();
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        }
        QCOMPARE(files(m_appDir), before);
        QCOMPARE(control<QLineEdit>(m_form, "Edit4")->text(), QStringLiteral("19"));

        showOnCalendar(QDate(2030, 5, 1));
        const auto before2030 = files(m_appDir);
        BoxAnswerer boxes;
        control<QAction>(m_form, "NFillYear")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes()[0].text,
            QStringLiteral("Нет данных производственного календаря на 2030 год."));
        QCOMPARE(files(m_appDir), before2030);
    }

    void fillKeepsOtherLinesAndHandMarksAreReplaced()
    {
        write(m_appDir + QStringLiteral("YE2026.czu"),
            "Праздники 2026\r\n11:> 9 10\r\n11:> 20\r\n; конец\r\n");
        startWindow();
        showOnCalendar(QDate(2026, 11, 2));
        BoxAnswerer boxes;
        control<QAction>(m_form, "NFillYear")->trigger();
        const QByteArray file = yearFile(2026);
        // The hand-made November line is replaced where it stands; the later one, never read,
        // and the other lines stay as they were.
        QVERIFY2(file.startsWith("Праздники 2026\r\n11:> 4\r\n11-> 3\r\n11:> 20\r\n; конец\r\n"),
            QByteArray(file).replace("\r\n", "|").constData());
        QVERIFY(file.contains("\r\n01:> 1 2 3 4 5 6 7 8 9\r\n"));
        QVERIFY(file.contains("\r\n12:> 31\r\n"));
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(4));
        QVERIFY(!control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(9));
    }

    void reportGivesTheOfficialTotals_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("total");
        const auto row
            = [](int year, const char *days, const char *h40, const char *h36, const char *h24) {
                  const int length = QDate::isLeapYear(year) ? 366 : 365;
                  // Each shortened working day takes an hour off 8 hours a day.
                  const int shortened = QString(days).toInt() * 8 - QString(h40).toInt();
                  QTest::newRow(QByteArray::number(year).constData())
                      << year
                      << QStringList { QString::number(length), days,
                             QString::number(length - QString(days).toInt()),
                             QString::number(shortened), h40, h36, h24 };
              };
        row(2013, "247", "1970", "1772,4", "1179,6");
        row(2014, "247", "1970", "1772,4", "1179,6");
        row(2015, "247", "1971", "1773,4", "1180,6");
        row(2016, "247", "1974", "1776,4", "1183,6");
        row(2017, "247", "1973", "1775,4", "1182,6");
        row(2018, "247", "1970", "1772,4", "1179,6");
        row(2019, "247", "1970", "1772,4", "1179,6");
        // The paid non-working days of the decrees count as working days.
        row(2020, "248", "1979", "1780,6", "1185,4");
        row(2021, "247", "1972", "1774,4", "1181,6");
        row(2022, "247", "1973", "1775,4", "1182,6");
        row(2023, "247", "1973", "1775,4", "1182,6");
        row(2024, "248", "1979", "1780,6", "1185,4");
        row(2025, "247", "1972", "1774,4", "1181,6");
        row(2026, "247", "1972", "1774,4", "1181,6");
        row(2027, "247", "1972", "1774,4", "1181,6");
    }

    void reportGivesTheOfficialTotals()
    {
        QFETCH(int, year);
        QFETCH(QStringList, total);
        startWindow();
        showOnCalendar(QDate(year, 6, 1));
        // Without a year file the report already shows the built-in calendar, and writes
        // nothing; the fill then gives the same.
        QCOMPARE(reportRow(QStringLiteral("Год")), total);
        QVERIFY(!QFileInfo::exists(m_appDir + QStringLiteral("YE%1.czu").arg(year)));
        {
            BoxAnswerer boxes;
            control<QAction>(m_form, "NFillYear")->trigger();
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
        }
        QCOMPARE(reportRow(QStringLiteral("Год")), total);
    }

    void reportLayoutCopyAndPdf()
    {
        startWindow();
        showOnCalendar(QDate(2025, 3, 1));
        {
            BoxAnswerer boxes;
            control<QAction>(m_form, "NFillYear")->trigger();
        }
        const QString pdf = m_appDir + QStringLiteral("report.pdf");
        m_form->holidaysPage().FChooseReportPdfFile = [pdf] { return pdf; };
        QStringList rows;
        QStringList columns;
        QString title;
        QStringList november;
        bool handled = false;
        BoxAnswerer boxes;
        boxes.setOnBox([&] {
            auto *report = qobject_cast<ProductionReport *>(QApplication::activeModalWidget());
            if (!report || handled)
                return;
            handled = true;
            title = report->windowTitle();
            QTableWidget *table = child<QTableWidget>(report, QStringLiteral("ProductionTable"));
            for (int row = 0; row < table->rowCount(); ++row)
                rows << table->verticalHeaderItem(row)->text();
            // Long titles stand in two lines.
            for (int col = 0; col < table->columnCount(); ++col)
                columns << table->horizontalHeaderItem(col)->text().replace('\n', ' ');
            for (int col = 0; col < table->columnCount(); ++col)
                november << table->item(10, col)->text();
            QTest::mouseClick(
                child<QPushButton>(report, QStringLiteral("ReportCopy")), Qt::LeftButton);
            QTest::mouseClick(
                child<QPushButton>(report, QStringLiteral("ReportPdf")), Qt::LeftButton);
        });
        control<QAction>(m_form, "NYearReport")->trigger();
        QVERIFY(handled);
        QCOMPARE(title, QStringLiteral("Производственный календарь на 2025 год"));
        QCOMPARE(rows,
            (QStringList { "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август",
                "Сентябрь", "Октябрь", "Ноябрь", "Декабрь", "I квартал", "II квартал",
                "I полугодие", "III квартал", "IV квартал", "II полугодие", "Год" }));
        QCOMPARE(columns,
            (QStringList { "Календарных дней", "Рабочих дней", "Выходных и праздничных дней",
                "Сокращённых дней", "Норма часов (40 ч)", "Норма часов (36 ч)",
                "Норма часов (24 ч)" }));
        QCOMPARE(november, (QStringList { "30", "19", "11", "1", "151", "135,8", "90,2" }));

        const QString csv = QGuiApplication::clipboard()->text();
        QVERIFY2(csv.startsWith(QStringLiteral("Производственный календарь на 2025 год\r\n"
                                               "Период;Календарных дней;Рабочих дней;")),
            qPrintable(csv));
        QVERIFY(csv.contains(QStringLiteral("\r\nНоябрь;30;19;11;1;151;135,8;90,2\r\n")));
        QVERIFY(csv.endsWith(QStringLiteral("\r\nГод;365;247;118;4;1972;1774,4;1181,6\r\n")));

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 1000);
        QVERIFY(boxes.boxes().size() == 1); // the report alone, no error box
    }

    // What the print and the PDF carry: the table, whose column titles never break inside
    // their parentheses on a page upright or across; then, on a page of their own, the twelve
    // month grids with each day in its kind's colours and the legend under them.
    void reportDocumentCarriesTheMonthGridsAndTheLegend()
    {
        startWindow();
        showOnCalendar(QDate(2026, 4, 1));
        fillShownYear();
        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        std::unique_ptr<QTextDocument> document;
        withReport([&](ProductionReport *report) { document = report->ReportDocument(); });
        QVERIFY(document);

        std::vector<QTextTable *> tables;
        const std::function<void(QTextFrame *)> collect = [&](QTextFrame *frame) {
            for (QTextFrame *child : frame->childFrames()) {
                if (auto *table = qobject_cast<QTextTable *>(child))
                    tables.push_back(table);
                collect(child);
            }
        };
        collect(document->rootFrame());
        const auto cellText = [](const QTextTableCell &cell) {
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return cursor.selectedText();
        };
        QVERIFY(tables.size() > 14);
        QTextTable *figures = tables.front();
        QCOMPARE(figures->rows(), 20);
        QCOMPARE(cellText(figures->cellAt(15, 0)), QStringLiteral("I полугодие"));

        // A break inside a title's parentheses would leave one open at the break.
        for (const qreal width : { 650.0, 970.0 }) { // an A4 page upright and across, 2 cm margins
            document->setTextWidth(width);
            QVERIFY(document->size().width() > 0); // laid out at that width
            for (int col = 1; col < figures->columns(); ++col) {
                const QTextTableCell cell = figures->cellAt(0, col);
                const QString title = cellText(cell);
                for (QTextBlock block = cell.firstCursorPosition().block();
                     block.isValid() && block.position() <= cell.lastCursorPosition().position();
                     block = block.next()) {
                    const QTextLayout *layout = block.layout();
                    for (int line = 1; line < layout->lineCount(); ++line) {
                        const QString before = block.text().left(layout->lineAt(line).textStart());
                        QVERIFY2(before.count('(') == before.count(')'),
                            qPrintable(QStringLiteral("\"%1\" breaks after \"%2\" at width %3")
                                           .arg(title, before)
                                           .arg(width)));
                    }
                }
            }
        }

        std::map<QString, QTextTable *> months;
        QTextTable *legend = nullptr;
        for (QTextTable *table : tables) {
            const QString first = cellText(table->cellAt(0, 0));
            for (std::uint16_t month = 1; month <= 12; ++month)
                if (first == MonthName(month))
                    months[first] = table;
            if (table->rows() == 1 && table->columns() > 10)
                legend = table;
        }
        QCOMPARE(months.size(), std::size_t(12));
        // Where a day of a month stands in its grid: its cell, by the text of the cell.
        const auto dayCell = [&](const QString &month, int day) {
            QTextTable *grid = months.at(month);
            for (int row = 2; row < grid->rows(); ++row)
                for (int col = 0; col < 7; ++col)
                    if (cellText(grid->cellAt(row, col)) == QString::number(day))
                        return grid->cellAt(row, col);
            return QTextTableCell();
        };
        const auto background
            = [](const QTextTableCell &cell) { return cell.format().background().color(); };
        const auto text = [](const QTextTableCell &cell) {
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.movePosition(QTextCursor::NextCharacter);
            return cursor.charFormat();
        };
        const QString january = QStringLiteral("Январь");
        QCOMPARE(background(dayCell(january, 1)), QColorFromTColor(calendar->HolidayBkColor()));
        QCOMPARE(text(dayCell(january, 1)).foreground().color(),
            QColorFromTColor(calendar->HolidayColor()));
        QCOMPARE(background(dayCell(january, 9)),
            QColorFromTColor(calendar->TransferredDayOffBkColor()));
        QCOMPARE(text(dayCell(january, 9)).foreground().color(),
            QColorFromTColor(calendar->TransferredDayOffColor()));
        // Saturday the 10th and Sunday the 11th in the Sunday's red, Monday the 12th plain.
        QCOMPARE(text(dayCell(january, 10)).foreground().color(),
            QColorFromTColor(calendar->SundayColor()));
        QCOMPARE(text(dayCell(january, 11)).foreground().color(),
            QColorFromTColor(calendar->SundayColor()));
        QCOMPARE(background(dayCell(january, 12)), QColor(Qt::white));
        QCOMPARE(text(dayCell(january, 12)).foreground().color(), QColor(Qt::black));
        QVERIFY(!text(dayCell(january, 12)).fontUnderline());
        // 30.04.2026, a shortened Thursday; 31.12.2026, a moved day off.
        QVERIFY(text(dayCell(QStringLiteral("Апрель"), 30)).fontUnderline());
        QCOMPARE(background(dayCell(QStringLiteral("Декабрь"), 31)),
            QColorFromTColor(calendar->TransferredDayOffBkColor()));
        // January 2026 begins on a Thursday.
        QCOMPARE(cellText(months.at(january)->cellAt(2, 3)), QStringLiteral("1"));
        QCOMPARE(cellText(months.at(january)->cellAt(2, 2)), QString());

        // The grids on a page of their own, the legend under them.
        QTextBlock title = document->begin();
        while (title.isValid()
            && !(title.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            title = title.next();
        QVERIFY(title.isValid());
        QCOMPARE(title.text(), QStringLiteral("Производственный календарь на 2026 год"));
        QVERIFY(title.position() > figures->lastPosition());
        QVERIFY(title.position() < months.at(january)->firstPosition());
        QVERIFY(legend);
        QVERIFY(legend->firstPosition() > months.at(QStringLiteral("Декабрь"))->lastPosition());
        QStringList words;
        for (int col = 1; col < legend->columns(); col += 2)
            words << cellText(legend->cellAt(0, col)).replace(QChar::Nbsp, ' ').trimmed();
        QCOMPARE(words,
            (QStringList { "праздник", "перенесённый выходной", "нерабочий (указ)",
                "рабочая суббота", "сокращённый (на 1 час)", "суббота, воскресенье" }));
        QCOMPARE(background(legend->cellAt(0, 2)),
            QColorFromTColor(calendar->TransferredDayOffBkColor()));
    }

    void reportPrintPreviewOpens()
    {
        YearDayMarks marks;
        QVERIFY(BuiltInYearMarks(2025, marks));
        ProductionReport report(marks);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        bool previewShown = false;
        QRect previewGeometry;
        QRect available;
        BoxAnswerer boxes;
        boxes.setOnBox([&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == QStringLiteral("ReportPreview")) {
                previewShown = true;
                previewGeometry = modal->geometry();
                available = modal->screen()->availableGeometry();
            }
        });
        QTest::mouseClick(report.ReportPrint, Qt::LeftButton);
        QVERIFY(previewShown);
        // Large enough to read a page: two thirds of the screen's free height, centred.
        QVERIFY(previewGeometry.height() * 3 >= available.height() * 2);
        QVERIFY(qAbs((previewGeometry.center() - available.center()).manhattanLength()) <= 2);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
    }

    // The print module missing where the program loads it at the first preview: an
    // "Error" box names it, and nothing else happens; with the module there again, the
    // preview opens.
    void printModuleMissing()
    {
#ifndef KALVIX_PRINT_MODULE_OF_BUILD
        QSKIP("this build links its printing in");
#else
        const QString missing = m_appDir + QStringLiteral("kalvix-print.so");
        QVERIFY(SetPrintModuleForTesting(missing));
        YearDayMarks marks;
        QVERIFY(BuiltInYearMarks(2025, marks));
        ProductionReport report(marks);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        QStringList shown;
        {
            BoxAnswerer boxes;
            QTest::mouseClick(report.ReportPrint, Qt::LeftButton);
            for (const ShownBox &box : boxes.boxes())
                shown << box.caption + QLatin1Char('|') + box.text;
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("Error|Печать недоступна: не удалось "
                                                    "загрузить модуль печати программы ")
                     + QDir::toNativeSeparators(missing) + QStringLiteral(": ")),
            qPrintable(shown[0]));
        SetPrintModuleForTesting(QStringLiteral(KALVIX_PRINT_MODULE_OF_BUILD));
        BoxAnswerer boxes;
        QTest::mouseClick(report.ReportPrint, Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QVERIFY(boxes.boxes()[0].caption != QStringLiteral("Error"));
#endif
    }

    void reportOfHandMarks()
    {
        // The report reads the year file as marked, also by hand and in the old form.
        write(m_appDir + QStringLiteral("YE1999.czu"), "01:> 1 2 7\r\n05:> 1 3 10\r\n");
        startWindow();
        showOnCalendar(QDate(1999, 5, 4));
        QCOMPARE(reportRow(QStringLiteral("Май")),
            (QStringList { "31", "19", "12", "0", "152", "136,8", "91,2" }));
        QCOMPARE(reportRow(QStringLiteral("I квартал")),
            (QStringList { "90", "62", "28", "0", "496", "446,4", "297,6" }));
    }

    void importServesTheYear()
    {
        const QString chosen = m_appDir + QStringLiteral("chosen/calendar 2028.xml");
        QVERIFY(QDir(m_appDir).mkdir(QStringLiteral("chosen")));
        write(chosen, kCalendar2028);
        startWindow();
        showOnCalendar(QDate(2025, 11, 10));
        m_form->holidaysPage().FChooseCalendarFile = [chosen] { return chosen; };
        {
            BoxAnswerer boxes;
            control<QAction>(m_form, "NImportCalendar")->trigger();
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].text,
                QStringLiteral("Заменить праздники 2028 года по производственному календарю?"));
        }
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2028, 11, 10));
        QCOMPARE(control<TSpinEdit>(m_form, "SEYear")->Value(), 2028);
        QFile copy(m_appDir + QStringLiteral("ProductionCalendar2028.xml"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray(kCalendar2028));
        QVERIFY2(yearFile(2028).contains("11:> 4 6\r\n11~> 6\r\n11+> 11\r\n11-> 3\r\n"),
            yearFile(2028).constData());

        // Later runs fill the year from the copy, the chosen file gone.
        QVERIFY(QFile::remove(chosen));
        m_form.reset();
        QVERIFY(QFile::remove(m_appDir + QStringLiteral("YE2028.czu")));
        startWindow();
        showOnCalendar(QDate(2028, 2, 1));
        BoxAnswerer boxes;
        control<QAction>(m_form, "NFillYear")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        QVERIFY(yearFile(2028).contains("11:> 4 6\r\n"));
    }

    void badFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("what");
        const QByteArray good(kCalendar2028);
        QTest::newRow("not well-formed")
            << replaced(good, "</days>", "</dayz>") << qint64(0) << QStringLiteral("это не XML");
        QTest::newRow("wrong root")
            << replaced(replaced(good, "<calendar", "<kalender"), "</calendar>", "</kalender>")
            << qint64(0) << QStringLiteral("корневой элемент <kalender>");
        QTest::newRow("day out of range")
            << replaced(good, "11.11", "11.31") << qint64(0) << QStringLiteral("d=\"11.31\"");
        QTest::newRow("unknown t")
            << replaced(good, "t=\"3\"", "t=\"7\"") << qint64(0) << QStringLiteral("t=\"7\"");
        QTest::newRow("a year the page cannot show") << replaced(good, "year=\"2028\"",
            "year=\"2150\"") << qint64(0) << QStringLiteral("год 2150 вне диапазона 1900–2100");
        QTest::newRow("100 MB") << good << qint64(100) * 1000 * 1000
                                << QStringLiteral("файл больше 1024 КиБ");
    }

    void badFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, what);
        QVERIFY(QDir(m_appDir).mkdir(QStringLiteral("chosen")));
        const QString chosen = m_appDir + QStringLiteral("chosen/bad.xml");
        write(chosen, bytes);
        if (size > 0)
            QVERIFY(QFile::resize(chosen, size));
        startWindow();
        showOnCalendar(QDate(2025, 11, 10));
        const auto before = files(m_appDir);
        m_form->holidaysPage().FChooseCalendarFile = [chosen] { return chosen; };
        BoxAnswerer boxes;
        control<QAction>(m_form, "NImportCalendar")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        const QString text = boxes.boxes()[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Файл ") + QDir::toNativeSeparators(chosen)
                     + QStringLiteral(" не является производственным календарём: ")),
            qPrintable(text));
        QVERIFY2(text.contains(what), qPrintable(text));
        QCOMPARE(files(m_appDir), before);
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2025, 11, 10));
        QCOMPARE(control<QLineEdit>(m_form, "Edit4")->text(), QStringLiteral("19"));
    }

    void noChosenFileDoesNothing()
    {
        startWindow();
        const auto before = files(m_appDir);
        m_form->holidaysPage().FChooseCalendarFile = [] { return QString(); };
        BoxAnswerer boxes;
        control<QAction>(m_form, "NImportCalendar")->trigger();
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(files(m_appDir), before);
    }

    // 2020: the decrees' paid non-working days are neither holidays nor days off; April
    // keeps its 22 working days, the 30th an hour shorter.
    void decreeDaysOf2020CountAsWorkingDays()
    {
        startWindow();
        showOnCalendar(QDate(2020, 4, 10));
        fillShownYear();
        QCOMPARE(statistics(), (QStringList { "22", "4", "4", "0", "0", "0", "0" }));
        QByteArray april = "\r\n04:>\r\n04-> 30\r\n04!>";
        for (int day = 1; day <= 30; ++day)
            april += " " + QByteArray::number(day);
        const QByteArray file = yearFile(2020);
        QVERIFY2(
            file.contains(april
                + "\r\n05:> 1 2 3 4 5 9 10 11\r\n05~> 2 3 4 5 10 11\r\n05-> 8\r\n05!> 6 7 8\r\n"),
            QByteArray(file).replace("\r\n", "|").constData());
        QVERIFY(file.contains("\r\n03:> 8 9\r\n03~> 9\r\n03!> 30 31\r\n"));

        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        const QString decree = QStringLiteral("Нерабочий день с сохранением заработной платы "
                                              "(Указ Президента от 02.04.2020 №239)");
        QCOMPARE(QStringFromCp1251(calendar->DayHint(10)), decree);
        QCOMPARE(QStringFromCp1251(calendar->DayHint(30)),
            decree + QStringLiteral(", сокращённый день (на 1 час короче)"));
        QTRY_COMPARE(tooltipOver(12), decree);
        showOnCalendar(QDate(2020, 3, 31));
        QCOMPARE(QStringFromCp1251(calendar->DayHint(31)),
            QStringLiteral("Нерабочий день с сохранением заработной платы "
                           "(Указ Президента от 25.03.2020 №206)"));
        // 09.03.2020, moved from Sunday the 8th (the data name no date for it).
        QCOMPARE(
            QStringFromCp1251(calendar->DayHint(9)), QStringLiteral("Перенесённый выходной день"));
        QCOMPARE(QStringFromCp1251(calendar->DayHint(8)), QStringLiteral("Праздник"));

        QCOMPARE(reportRow(QStringLiteral("Апрель")),
            (QStringList { "30", "22", "8", "1", "175", "157,4", "104,6" }));
        QCOMPARE(reportRow(QStringLiteral("Май")),
            (QStringList { "31", "17", "14", "1", "135", "121,4", "80,6" }));

        // The calculation counts them as working days too, in the range and in the walk.
        BoxAnswerer boxes;
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(0);
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(1);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(3);
        control<QCheckBox>(m_form, "CheckBox1")->setChecked(true);
        control<QLineEdit>(m_form, "Edit1")->setText(QStringLiteral("01.04.2020"));
        control<QLineEdit>(m_form, "Edit2")->setText(QStringLiteral("30.04.2020"));
        QVERIFY(ActivateWindow(m_form.get()));
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("22"));
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        control<TSpinEdit>(m_form, "SpinEdit1")->setText(QStringLiteral("22"));
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("30.04.2020"));
        QVERIFY(boxes.boxes().empty());
    }

    // A hand-marked decree day: the hint names no decree the data do not know; a holiday
    // marked on it wins in the counts, the looks and the hint.
    void handMarkedDecreeDayAndAHolidayOnIt()
    {
        write(m_appDir + QStringLiteral("YE2030.czu"), "06!> 3 4\r\n06:> 4\r\n");
        startWindow();
        showOnCalendar(QDate(2030, 6, 1));
        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        QCOMPARE(QStringFromCp1251(calendar->DayHint(3)),
            QStringLiteral("Нерабочий день с сохранением заработной платы (указ)"));
        QCOMPARE(QStringFromCp1251(calendar->DayHint(4)), QStringLiteral("Праздник"));
        QCOMPARE(canvasOf(3).BrushColor, calendar->DecreeDayBkColor());
        QCOMPARE(canvasOf(4).BrushColor, calendar->HolidayBkColor());
        // June 2030: 20 weekdays, the 4th (a Tuesday) a holiday.
        QCOMPARE(statistics(), (QStringList { "19", "5", "5", "1", "1", "0", "0" }));
    }

    // Filling a year written by the last round, where the decree days were holidays,
    // replaces those holiday marks by decree marks; the other lines stay.
    void fillingAgainReplacesTheOldHolidayMarksOfDecreeDays()
    {
        write(m_appDir + QStringLiteral("YE2021.czu"),
            "; 2021\r\n11:> 1 2 3 4 5\r\n11-> 3\r\n05:> 1 3 4 5 6 7 9 10\r\n");
        startWindow();
        showOnCalendar(QDate(2021, 11, 1));
        QCOMPARE(control<QLineEdit>(m_form, "Edit4")->text(), QStringLiteral("17"));
        fillShownYear();
        const QByteArray file = yearFile(2021);
        // The moved days off get their line after the month's lines already there.
        QVERIFY2(file.startsWith("; 2021\r\n11:> 4 5\r\n11-> 3\r\n11~> 5\r\n11!> 1 2 3\r\n"
                                 "05:> 1 3 9 10\r\n05~> 3 10\r\n05!> 4 5 6 7\r\n"),
            QByteArray(file).replace("\r\n", "|").constData());
        QVERIFY(file.contains("\r\n10:>\r\n10!> 30 31\r\n"));
        QCOMPARE(control<QLineEdit>(m_form, "Edit4")->text(), QStringLiteral("20"));
        QCOMPARE(reportRow(QStringLiteral("Год")),
            (QStringList { "365", "247", "118", "4", "1972", "1774,4", "1181,6" }));
    }

    // Each kind of day has a look of its own on the grid, a day off moved by a transfer apart
    // from a holiday proper; the legend under the grid shows the same colours and fits the
    // smallest window.
    void gridKindsLookApartAndTheLegendExplainsThem()
    {
        startWindow();
        showOnCalendar(QDate(2021, 2, 1));
        fillShownYear();
        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        calendar->setDay(1); // a plain Monday; the looks of a selected day are the grid's own
        struct Look
        {
            const char *kind;
            TCanvas canvas;
        };
        // February 2021: the 20th a shortened working Saturday, the 22nd a day off moved
        // from it, the 23rd a holiday; a plain Tuesday; and May's decree days.
        std::vector<Look> looks = { { "working day", canvasOf(2) }, { "holiday", canvasOf(23) },
            { "transferred day off", canvasOf(22) }, { "working Saturday", canvasOf(20) },
            { "shortened", TCanvas {} } };
        QCOMPARE(canvasOf(23).BrushColor, calendar->HolidayBkColor());
        QCOMPARE(canvasOf(23).FontColor, calendar->HolidayColor());
        QCOMPARE(canvasOf(22).BrushColor, calendar->TransferredDayOffBkColor());
        QCOMPARE(canvasOf(22).FontColor, calendar->TransferredDayOffColor());
        QVERIFY(canvasOf(20).Font.underline());
        showOnCalendar(QDate(2021, 5, 17));
        looks.push_back({ "decree day", canvasOf(5) });
        QCOMPARE(canvasOf(5).FontColor, canvasOf(12).FontColor);
        showOnCalendar(QDate(2021, 4, 1));
        looks[4].canvas = canvasOf(30); // 30.04.2021, a shortened Friday
        QVERIFY(looks[4].canvas.Font.underline());
        const auto key = [](const TCanvas &c) {
            return std::make_tuple(c.BrushColor, c.FontColor, c.Font.underline());
        };
        for (std::size_t i = 0; i < looks.size(); ++i)
            for (std::size_t j = i + 1; j < looks.size(); ++j)
                QVERIFY2(key(looks[i].canvas) != key(looks[j].canvas),
                    qPrintable(QStringLiteral("%1 and %2 look the same")
                                   .arg(looks[i].kind, looks[j].kind)));

        // The legend: one sample per kind, in the grid's colours, at the window's smallest size.
        m_form->resize(m_form->minimumSize());
        QTest::qWait(10);
        QWidget *legend = child<QWidget>(m_form.get(), QStringLiteral("HolidayLegend"));
        const std::pair<TColor, QString> samples[] = {
            { calendar->HolidayBkColor(), QStringLiteral("праздник") },
            { calendar->TransferredDayOffBkColor(), QStringLiteral("перенесённый выходной") },
            { calendar->DecreeDayBkColor(), QStringLiteral("нерабочий (указ)") },
            { calendar->WorkingWeekendBkColor(), QStringLiteral("рабочая суббота") },
            { 0xFFFFFF, QStringLiteral("сокращённый") },
        };
        for (int i = 0; i < int(std::size(samples)); ++i) {
            QLabel *label = child<QLabel>(legend, QStringLiteral("HolidayLegend%1").arg(i + 1));
            const QString text = label->text();
            QVERIFY2(text.contains(samples[i].second), qPrintable(text));
            QVERIFY2(text.contains(QColorFromTColor(samples[i].first).name()), qPrintable(text));
            // Readable: shown whole, not cut by the window at its smallest size.
            QVERIFY(label->isVisible());
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(text));
            QVERIFY(label->height() >= label->sizeHint().height());
            QVERIFY(m_form->rect().contains(
                QRect(label->mapTo(m_form.get(), QPoint(0, 0)), label->size())));
        }
        QCOMPARE(m_form->size(), QSize(575, 337));
        QVERIFY(legend->toolTip().contains(QStringLiteral("<b>Перенесённый выходной</b>")));
        // It covers none of the page's controls.
        const QRect legendRect(legend->mapTo(m_form.get(), QPoint(0, 0)), legend->size());
        for (const char *name : { "zuCalendar1", "Panel20", "GroupBox3", "Panel17" }) {
            auto *control = child<QWidget>(m_form.get(), QString::fromLatin1(name));
            QVERIFY2(!legendRect.intersects(
                         QRect(control->mapTo(m_form.get(), QPoint(0, 0)), control->size())),
                name);
        }
    }

    // The hint over a moved day off names the day it came from; unmarked and marked again
    // by hand, the day is a holiday proper in the grid, the hint and the report's grids.
    void movedDayOffNamesItsDayAndAHandMarkIsAHoliday()
    {
        startWindow();
        showOnCalendar(QDate(2026, 1, 12));
        fillShownYear();
        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        calendar->setDay(12);
        QTRY_COMPARE(
            tooltipOver(9), QStringLiteral("Выходной день, перенесённый с субботы 03.01.2026"));
        QCOMPARE(QStringFromCp1251(calendar->DayHint(8)), QStringLiteral("Праздник"));
        QCOMPARE(canvasOf(9).BrushColor, calendar->TransferredDayOffBkColor());

        BoxAnswerer boxes;
        calendar->setDay(9);
        control<QAction>(m_form, "N3")->trigger(); // "Не праздник"
        QVERIFY(!calendar->IsHoliday(9));
        control<QAction>(m_form, "N2")->trigger(); // "Праздник"
        QVERIFY(boxes.boxes().empty());
        calendar->setDay(12);
        QVERIFY(calendar->IsHoliday(9));
        QVERIFY(!calendar->IsTransferredDayOff(9));
        QCOMPARE(canvasOf(9).BrushColor, calendar->HolidayBkColor());
        QCOMPARE(canvasOf(9).FontColor, calendar->HolidayColor());
        QCOMPARE(QStringFromCp1251(calendar->DayHint(9)), QStringLiteral("Праздник"));
        QVERIFY2(yearFile(2026).startsWith("01:> 1 2 3 4 5 6 7 8 9\r\n01~>\r\n"),
            yearFile(2026).constData());
    }

    // "Сохранить в Excel…" and "Сохранить в CSV…": every figure of the table as a number in
    // the spreadsheet; the CSV file holds the clipboard's text.
    void reportSavedAsSpreadsheetAndCsv()
    {
        startWindow();
        showOnCalendar(QDate(2020, 6, 1));
        fillShownYear();
        const QString xlsx = m_appDir + QStringLiteral("report.xlsx");
        const QString csv = m_appDir + QStringLiteral("report.csv");
        m_form->holidaysPage().FChooseReportXlsxFile = [xlsx] { return xlsx; };
        m_form->holidaysPage().FChooseReportCsvFile = [csv] { return csv; };
        QList<QStringList> table;
        QStringList rowNames;
        QStringList columns;
        bool spreadsheet = false;
        withReport([&](ProductionReport *report) {
            QTableWidget *grid = child<QTableWidget>(report, QStringLiteral("ProductionTable"));
            for (int col = 0; col < grid->columnCount(); ++col)
                columns << grid->horizontalHeaderItem(col)->text();
            for (int row = 0; row < grid->rowCount(); ++row) {
                rowNames << grid->verticalHeaderItem(row)->text();
                QStringList texts;
                for (int col = 0; col < grid->columnCount(); ++col)
                    texts << grid->item(row, col)->text();
                table << texts;
            }
            auto *save = report->findChild<QPushButton *>(QStringLiteral("ReportXlsx"));
            spreadsheet = save != nullptr;
            if (save) {
                QCOMPARE(save->text(), QStringLiteral("Сохранить в Excel…"));
                QTest::mouseClick(save, Qt::LeftButton);
            }
            auto *saveCsv = child<QPushButton>(report, QStringLiteral("ReportCsvFile"));
            QCOMPARE(saveCsv->text(), QStringLiteral("Сохранить в CSV…"));
            QTest::mouseClick(saveCsv, Qt::LeftButton);
            QTest::mouseClick(
                child<QPushButton>(report, QStringLiteral("ReportCopy")), Qt::LeftButton);
        });
        QCOMPARE(m_reportBoxes.size(), std::size_t(1)); // the report alone, no error box
        QCOMPARE(table.size(), 19);
        QCOMPARE(
            table.last(), (QStringList { "366", "248", "118", "5", "1979", "1780,6", "1185,4" }));

        QFile csvFile(csv);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QByteArray csvBytes = csvFile.readAll();
        QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
        const QString clipboard = QGuiApplication::clipboard()->text();
        QCOMPARE(QString::fromUtf8(csvBytes.mid(3)), clipboard);
        QCOMPARE(QString::fromUtf8(csvBytes.mid(3)).split(QStringLiteral("\r\n")),
            clipboard.split(QStringLiteral("\r\n")));

        if (!spreadsheet || !SpreadsheetFilesSupported())
            QSKIP("this build writes no .xlsx files");
        QStringList expected = { QStringLiteral("Календарь 2020"),
            QStringLiteral("s:Производственный календарь на 2020 год!b") };
        // The titles in the screen's lines, wrapped there.
        QStringList head = { QStringLiteral("s:Период!b!w") };
        for (const QString &column : columns)
            head << QStringLiteral("s:%1!b!w").arg(QString(column).replace('\n', "\\n"));
        expected << head.join(QLatin1Char('\t'));
        for (qsizetype row = 0; row < table.size(); ++row) {
            const QString bold = row >= 12 ? QStringLiteral("!b") : QString();
            QStringList cells = { QStringLiteral("s:") + rowNames[row] + bold };
            for (qsizetype col = 0; col < table[row].size(); ++col) {
                // A number, in the figure's own decimals: the days whole, the hours in tenths.
                const QString number = QString(table[row][col]).replace(',', '.');
                cells << QStringLiteral("n:%1@%2%3")
                             .arg(number, col < 4 ? QStringLiteral("0") : QStringLiteral("0.0"),
                                 bold);
            }
            expected << cells.join(QLatin1Char('\t'));
        }
#if defined(KALVIX_XLSX_HANDOFF)
        // Under Wine, where a Linux program started from here cannot be waited for: the file
        // and the lines it must give are handed to the host's reader, the test that runs
        // next (production_calendar_xlsx_readback).
        const QString handoff = QStringLiteral(KALVIX_XLSX_HANDOFF);
        QVERIFY(QDir(handoff).removeRecursively());
        QVERIFY(QDir().mkpath(handoff));
        QVERIFY(QFile::copy(xlsx, handoff + QStringLiteral("/report.xlsx")));
        QFile lines(handoff + QStringLiteral("/expected.txt"));
        QVERIFY(lines.open(QIODevice::WriteOnly));
        QVERIFY(lines.write((expected.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0);
#elif defined(KALVIX_PYTHON3)
        const auto read = [&xlsx](const QStringList &options) {
            QProcess reader;
            reader.start(QStringLiteral(KALVIX_PYTHON3),
                QStringList { QStringLiteral(KALVIX_READ_XLSX), xlsx } + options);
            const bool finished = reader.waitForFinished(60000);
            const QString errors = QString::fromUtf8(reader.readAllStandardError());
            if (!finished || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
                return QStringList { QStringLiteral("failed: ") + errors };
            return QString::fromUtf8(reader.readAllStandardOutput())
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        const QStringList lines = read({});
        QCOMPARE(lines, expected);

        // Every title reads whole without widening a column: each column is wider than its
        // longest title line, name or number is long (a bold Cyrillic letter is wider than the
        // digit a column's width counts in), and the titles' line is high enough for their
        // lines (15 points a line of the standard font).
        QStringList firstColumn = { QStringLiteral("Период") };
        firstColumn << rowNames;
        QList<QStringList> columnTexts = { firstColumn };
        qsizetype titleLines = 1;
        for (qsizetype col = 0; col < columns.size(); ++col) {
            QStringList texts = columns[col].split('\n');
            titleLines = std::max(titleLines, texts.size());
            for (const QStringList &row : table)
                texts << row[col];
            columnTexts << texts;
        }
        std::map<QString, double> widths;
        double headHeight = 0;
        for (const QString &line : read({ QStringLiteral("--layout") })) {
            const QStringList parts = line.split(' ');
            QCOMPARE(parts.size(), 3);
            if (parts[0] == QStringLiteral("col"))
                widths[parts[1]] = parts[2].toDouble();
            else if (parts[0] == QStringLiteral("row") && parts[1] == QStringLiteral("3"))
                headHeight = parts[2].toDouble();
        }
        for (qsizetype col = 0; col < columnTexts.size(); ++col) {
            const QString letter(QChar(char16_t(u'A' + col)));
            qsizetype longest = 0;
            for (const QString &text : columnTexts[col])
                longest = std::max(longest, text.size());
            QVERIFY2(widths[letter] >= 1.15 * double(longest) + 1,
                qPrintable(QStringLiteral("column %1: width %2 for %3 characters")
                               .arg(letter)
                               .arg(widths[letter])
                               .arg(longest)));
        }
        QCOMPARE(titleLines, qsizetype(2));
        QVERIFY2(headHeight >= 15.0 * double(titleLines), qPrintable(QString::number(headHeight)));
#else
        QFAIL("the build names no python3 to read the .xlsx file with");
#endif
    }

#ifdef Q_OS_UNIX
    // A report file that cannot be written (under a file-size limit: POSIX): an "Error" box,
    // the old file whole, no other file left behind.
    void reportFileThatCannotBeWrittenLeavesNoPartialFile()
    {
        startWindow();
        showOnCalendar(QDate(2025, 6, 1));
        fillShownYear();
        QVERIFY(QDir(m_appDir).mkdir(QStringLiteral("out")));
        const QString target = m_appDir + QStringLiteral("out/report");
        write(target, "old");
        m_form->holidaysPage().FChooseReportXlsxFile = [target] { return target; };
        m_form->holidaysPage().FChooseReportCsvFile = [target] { return target; };
        QStringList buttons = { QStringLiteral("ReportCsvFile") };
        if (SpreadsheetFilesSupported())
            buttons << QStringLiteral("ReportXlsx");
        for (const QString &button : buttons) {
            QStringList shown;
            withReport([&](ProductionReport *report) {
                // The report's answerer is busy in this call, so a box of its own answers.
                BoxAnswerer errors;
                {
                    const kalvix::testing::FileSizeLimit nothingWritten(1);
                    QTest::mouseClick(child<QPushButton>(report, button), Qt::LeftButton);
                }
                for (const ShownBox &box : errors.boxes())
                    shown << box.caption + QLatin1Char('|') + box.text;
            });
            QCOMPARE(shown,
                QStringList { QStringLiteral("Error|Не удалось сохранить файл ")
                    + QDir::toNativeSeparators(target)
                    + QStringLiteral(": запись не удалась (возможно, на диске нет места).") });
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("old"));
            QCOMPARE(QDir(m_appDir + QStringLiteral("out")).entryList(QDir::Files | QDir::Hidden),
                QStringList { QStringLiteral("report") });
        }
    }
#endif

    // A spreadsheet library missing where the program loads it at the first save: the save
    // fails with the box of any failed write, the old file whole; the next save, with the
    // library there again, writes the file.
    void spreadsheetLibraryMissing()
    {
        if (!SetSpreadsheetLibraryForTesting(m_appDir + QStringLiteral("libmissing.so")))
            QSKIP("this build loads no spreadsheet library");
        startWindow();
        showOnCalendar(QDate(2025, 6, 1));
        fillShownYear();
        const QString target = m_appDir + QStringLiteral("report.xlsx");
        write(target, "old");
        m_form->holidaysPage().FChooseReportXlsxFile = [target] { return target; };
        QStringList shown;
        withReport([&](ProductionReport *report) {
            BoxAnswerer errors;
            QTest::mouseClick(
                child<QPushButton>(report, QStringLiteral("ReportXlsx")), Qt::LeftButton);
            for (const ShownBox &box : errors.boxes())
                shown << box.caption + QLatin1Char('|') + box.text;
            SetSpreadsheetLibraryForTesting(QString());
            QTest::mouseClick(
                child<QPushButton>(report, QStringLiteral("ReportXlsx")), Qt::LeftButton);
        });
        QCOMPARE(shown,
            QStringList { QStringLiteral("Error|Не удалось сохранить файл ")
                + QDir::toNativeSeparators(target)
                + QStringLiteral(": запись не удалась (возможно, на диске нет места).") });
        QCOMPARE(m_reportBoxes.size(), std::size_t(1)); // the second save without a box
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("PK")); // a zip: the workbook
    }

private:
    std::vector<ShownBox> m_reportBoxes;
    std::unique_ptr<WindowFixture> m_fixture;
    QString m_appDir;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_TEST_MAIN(QApplication, ProductionCalendarPageTest)
#include "ProductionCalendarPageTest.moc"
