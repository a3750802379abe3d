// The production calendar on the "Праздники" page, through the real widgets and real year
// files in a program directory of the test's own: filling a year, importing a yearly XML
// file, the year's report, and what the grid and the counts make of the marks.

#include "About.h"
#include "Cp1251Codec.h"
#include "Form1.h"
#include "ProductionCalendar.h"
#include "ProductionReport.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "TestSupport.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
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
        m_form = StartWindow(m_appDir);
        QVERIFY(m_form);
    }

    void showOnCalendar(const QDate &date)
    {
        m_form->TN1->setCurrentIndex(2);
        m_form->zuCalendar1->setShownDate(date);
    }

    QStringList statistics() const
    {
        QStringList values;
        for (QLineEdit *edit : { m_form->Edit4, m_form->Edit5, m_form->Edit6, m_form->Edit7,
                 m_form->Edit8, m_form->Edit9, m_form->Edit10 })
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
        m_form->NYearReport->trigger();
        return texts;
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
        TForm1::SetTodayForTesting(QDate(2025, 11, 10));
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_appDir = m_dir->path() + QLatin1Char('/');
        QDir::setCurrent(m_appDir);
    }

    void cleanup()
    {
        m_form.reset();
        TForm1::SetTodayForTesting(QDate());
    }

    void fillingNovember2025GivesNineteenDays()
    {
        startWindow();
        showOnCalendar(QDate(2025, 11, 10));
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("20"));
        {
            BoxAnswerer boxes;
            m_form->NFillYear->trigger();
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
            QCOMPARE(boxes.boxes()[0].text,
                QStringLiteral("Заменить праздники 2025 года по производственному календарю?"));
        }
        const QByteArray file = yearFile(2025);
        QVERIFY2(file.contains("11:> 3 4\r\n11+> 1\r\n11-> 1\r\n"), file.constData());
        QVERIFY(file.startsWith("01:> 1 2 3 4 5 6 7 8\r\n"));
        // Saturdays 8, 15, 22, 29 (the 1st works); holidays 3 and 4, both working days.
        QCOMPARE(statistics(), (QStringList { "19", "4", "5", "2", "2", "0", "0" }));

        BoxAnswerer boxes;
        m_form->TN1->setCurrentIndex(0);
        m_form->RadioGroup1->setItemIndex(1);
        m_form->RadioGroup2->setItemIndex(3);
        m_form->CheckBox1->setChecked(true);
        m_form->Edit1->setText(QStringLiteral("01.11.2025"));
        m_form->Edit2->setText(QStringLiteral("30.11.2025"));
        QVERIFY(ActivateWindow(m_form.get()));
        QTest::keyClick(m_form->Edit1, Qt::Key_F3);
        QCOMPARE(m_form->EditRes->text(), QStringLiteral("19"));
        // Mode 0 from Friday 31.10.2025, two counted days: the working Saturday is the 2nd.
        m_form->RadioGroup1->setItemIndex(0);
        m_form->Edit1->setText(QStringLiteral("31.10.2025"));
        m_form->SpinEdit1->setText(QStringLiteral("2"));
        QTest::keyClick(m_form->Edit1, Qt::Key_F3);
        QCOMPARE(m_form->Edit2->text(), QStringLiteral("01.11.2025"));
        QVERIFY(boxes.boxes().empty());
    }

    void gridShowsWorkingAndShortenedDays()
    {
        startWindow();
        showOnCalendar(QDate(2025, 11, 10));
        {
            BoxAnswerer boxes;
            m_form->NFillYear->trigger();
        }
        zuCalendar *calendar = m_form->zuCalendar1;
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
            m_form->NFillYear->trigger();
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        }
        QCOMPARE(files(m_appDir), before);
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("20"));

        showOnCalendar(QDate(2030, 5, 1));
        const auto before2030 = files(m_appDir);
        BoxAnswerer boxes;
        m_form->NFillYear->trigger();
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
        m_form->NFillYear->trigger();
        const QByteArray file = yearFile(2026);
        // The hand-made November line is replaced where it stands; the later one, never read,
        // and the other lines stay as they were.
        QVERIFY2(file.startsWith("Праздники 2026\r\n11:> 4\r\n11-> 3\r\n11:> 20\r\n; конец\r\n"),
            QByteArray(file).replace("\r\n", "|").constData());
        QVERIFY(file.contains("\r\n01:> 1 2 3 4 5 6 7 8 9\r\n"));
        QVERIFY(file.contains("\r\n12:> 31\r\n"));
        QVERIFY(m_form->zuCalendar1->IsHoliday(4));
        QVERIFY(!m_form->zuCalendar1->IsHoliday(9));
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
        {
            BoxAnswerer boxes;
            m_form->NFillYear->trigger();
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
            m_form->NFillYear->trigger();
        }
        const QString pdf = m_appDir + QStringLiteral("report.pdf");
        m_form->FChooseReportPdfFile = [pdf] { return pdf; };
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
            for (int col = 0; col < table->columnCount(); ++col)
                columns << table->horizontalHeaderItem(col)->text();
            for (int col = 0; col < table->columnCount(); ++col)
                november << table->item(10, col)->text();
            QTest::mouseClick(
                child<QPushButton>(report, QStringLiteral("ReportCopy")), Qt::LeftButton);
            QTest::mouseClick(
                child<QPushButton>(report, QStringLiteral("ReportPdf")), Qt::LeftButton);
        });
        m_form->NYearReport->trigger();
        QVERIFY(handled);
        QCOMPARE(title, QStringLiteral("Производственный календарь на 2025 год"));
        QCOMPARE(rows,
            (QStringList { "Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август",
                "Сентябрь", "Октябрь", "Ноябрь", "Декабрь", "I квартал", "II квартал",
                "1 полугодие", "III квартал", "IV квартал", "2 полугодие", "Год" }));
        QCOMPARE(columns,
            (QStringList { "Календарных дней", "Рабочих дней", "Выходных и праздничных дней",
                "Сокращённых дней", "Норма часов (40 ч)", "Норма часов (36 ч)",
                "Норма часов (24 ч)" }));
        QCOMPARE(november, (QStringList { "30", "19", "11", "1", "151", "135,8", "90,2" }));

        const QString csv = QGuiApplication::clipboard()->text();
        QVERIFY2(csv.startsWith(QStringLiteral("Период;Календарных дней;Рабочих дней;")),
            qPrintable(csv));
        QVERIFY(csv.contains(QStringLiteral("\r\nНоябрь;30;19;11;1;151;135,8;90,2\r\n")));
        QVERIFY(csv.endsWith(QStringLiteral("\r\nГод;365;247;118;4;1972;1774,4;1181,6\r\n")));

        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(file.size() > 1000);
        QVERIFY(boxes.boxes().size() == 1); // the report alone, no error box
    }

    void reportPrintPreviewOpens()
    {
        YearDayMarks marks;
        QVERIFY(BuiltInYearMarks(2025, marks));
        ProductionReport report(marks);
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        bool previewShown = false;
        BoxAnswerer boxes;
        boxes.setOnBox([&] {
            QWidget *modal = QApplication::activeModalWidget();
            previewShown
                = previewShown || (modal && modal->objectName() == QStringLiteral("ReportPreview"));
        });
        QTest::mouseClick(report.ReportPrint, Qt::LeftButton);
        QVERIFY(previewShown);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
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
        m_form->FChooseCalendarFile = [chosen] { return chosen; };
        {
            BoxAnswerer boxes;
            m_form->NImportCalendar->trigger();
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].text,
                QStringLiteral("Заменить праздники 2028 года по производственному календарю?"));
        }
        QCOMPARE(m_form->zuCalendar1->ShownDate(), QDate(2028, 11, 10));
        QCOMPARE(m_form->SEYear->Value(), 2028);
        QFile copy(m_appDir + QStringLiteral("ProductionCalendar2028.xml"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray(kCalendar2028));
        QVERIFY2(yearFile(2028).contains("11:> 4 6\r\n11+> 11\r\n11-> 3\r\n"),
            yearFile(2028).constData());

        // Later runs fill the year from the copy, the chosen file gone.
        QVERIFY(QFile::remove(chosen));
        m_form.reset();
        QVERIFY(QFile::remove(m_appDir + QStringLiteral("YE2028.czu")));
        startWindow();
        showOnCalendar(QDate(2028, 2, 1));
        BoxAnswerer boxes;
        m_form->NFillYear->trigger();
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
        m_form->FChooseCalendarFile = [chosen] { return chosen; };
        BoxAnswerer boxes;
        m_form->NImportCalendar->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        const QString text = boxes.boxes()[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Файл ") + QDir::toNativeSeparators(chosen)
                     + QStringLiteral(" не является производственным календарём: ")),
            qPrintable(text));
        QVERIFY2(text.contains(what), qPrintable(text));
        QCOMPARE(files(m_appDir), before);
        QCOMPARE(m_form->zuCalendar1->ShownDate(), QDate(2025, 11, 10));
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("20"));
    }

    void noChosenFileDoesNothing()
    {
        startWindow();
        const auto before = files(m_appDir);
        m_form->FChooseCalendarFile = [] { return QString(); };
        BoxAnswerer boxes;
        m_form->NImportCalendar->trigger();
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(files(m_appDir), before);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_appDir;
    std::unique_ptr<TForm1> m_form;
};

QTEST_MAIN(ProductionCalendarPageTest)
#include "ProductionCalendarPageTest.moc"
