// The "Сроки" page through its real widgets: each form filled by its fields' object names,
// the answer's lines read back as the clerk sees them, the date menu, the copy, the preview
// and the PDF read back as text.

#include "TermsPage.h"
#include "PdfText.h"
#include "QtTestMain.h"
#include "TermsTestCalendar.h"
#include "__Date.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace kalvix;

namespace {

const DayKindSource &builtIn()
{
    return terms::testing::BuiltInCalendar();
}

// The page on its own, shown, with a day of its own for today.
std::unique_ptr<TermsPage> newPage()
{
    auto page = std::make_unique<TermsPage>(builtIn);
    page->Today = [] { return QDate(2026, 5, 4); };
    page->resize(760, 520);
    page->show();
    return page;
}

void choose(TermsPage &page, const QString &title)
{
    auto *list = page.findChild<QListWidget *>(QStringLiteral("TermsList"));
    QVERIFY(list);
    const QList<QListWidgetItem *> items = list->findItems(title, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    list->setCurrentItem(items.front());
}

QWidget *form(TermsPage &page, const QString &name)
{
    return page.findChild<QWidget *>(name);
}

// Types into the date field of that name inside the form.
void typeDate(QWidget *form, const QString &name, const QString &text)
{
    auto *field = form->findChild<QLineEdit *>(name);
    QVERIFY2(field, qPrintable(name));
    field->clear();
    QTest::keyClicks(field, text);
}

void setNumber(QWidget *form, const QString &name, int value)
{
    auto *field = form->findChild<QSpinBox *>(name);
    QVERIFY2(field, qPrintable(name));
    field->selectAll();
    QTest::keyClicks(field, QString::number(value));
    QCOMPARE(field->value(), value);
}

// What the answer says after "Label: ", the last line of that label; "-" for none.
QString result(const TermsPage &page, const QString &label)
{
    const QStringList lines = page.answerLines();
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->startsWith(label + QStringLiteral(": ")))
            return it->mid(label.size() + 2);
    }
    return QStringLiteral("-");
}

bool says(const TermsPage &page, const QString &text)
{
    return page.answerLines().join(QLatin1Char('\n')).contains(text);
}

QStringList pdfText(const QString &path)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList lines;
    for (const QString &line : kalvix::testing::PdfText(path).split(u'\n'))
        lines << line.simplified().replace(blanks, QStringLiteral(" "));
    return lines;
}

} // namespace

class TermsPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The program's window of two-digit years in 2026.
    void initTestCase() { SetTwoDigitYearWindowEnd(2045); }
    void pageIsBuiltWhenFirstShown();
    void annualLeave_data();
    void annualLeave();
    void answerFollowsTheForm();
    void dismissalLeave();
    void compensation_data();
    void compensation();
    void termsOfTheCode_data();
    void termsOfTheCode();
    void dateMenuPutsInTodayAndTheCalendarsDate();
    void copyPrintAndPdf();
    void longestAnswerPrintsOnOnePage();
};

void TermsPageTest::pageIsBuiltWhenFirstShown()
{
    TermsPage page(builtIn);
    QCOMPARE(page.objectName(), QStringLiteral("TermsPage"));
    QVERIFY(!page.findChild<QListWidget *>(QStringLiteral("TermsList")));
    page.show();
    auto *list = page.findChild<QListWidget *>(QStringLiteral("TermsList"));
    QVERIFY(list);
    QStringList titles;
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    QCOMPARE(titles,
        QStringList({ QStringLiteral("Ежегодный отпуск"),
            QStringLiteral("Отпуск с последующим увольнением"),
            QStringLiteral("Компенсация за неиспользованный отпуск"),
            QStringLiteral("Срок по статье 14 ТК РФ"),
            QStringLiteral("Увольнение по собственному желанию"),
            QStringLiteral("Испытательный срок"), QStringLiteral("Сокращение штата"),
            QStringLiteral("Дисциплинарное взыскание"),
            QStringLiteral("Отпуск по беременности и родам"),
            QStringLiteral("Отпуск по уходу за ребенком") }));
    for (const char *name :
        { "LeaveForm", "DismissalLeaveForm", "CompensationForm", "TermForm", "ResignationForm",
            "ProbationForm", "ReductionForm", "DisciplineForm", "MaternityForm", "ChildCareForm" })
        QVERIFY2(form(page, QLatin1String(name)), name);
    auto *answer = page.findChild<QPlainTextEdit *>(QStringLiteral("TermsAnswer"));
    QVERIFY(answer);
    QVERIFY(answer->isReadOnly());
    QCOMPARE(list->currentRow(), 0);
    QVERIFY(form(page, QStringLiteral("LeaveForm"))->isVisible());
}

void TermsPageTest::annualLeave_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("sickFrom");
    QTest::addColumn<QString>("sickTo");
    QTest::addColumn<bool>("care");
    QTest::addColumn<QStringList>("expected"); // label, value, label, value ...

    QTest::newRow("May 2026: Saturday 9 May lengthens, 11 May counts")
        << "04.05.2026" << 14 << ""
        << "" << false
        << QStringList { "Последний день отпуска", "18.05.2026 (понедельник)", "Выйти на работу",
               "19.05.2026 (вторник)", "Праздники в отпуске", "09.05.2026", "Оплатить не позднее",
               "30.04.2026 (четверг)", "Уведомить не позднее", "17.04.2026 (пятница)" };
    QTest::newRow("across New Year 2026, two-digit year")
        << "29.12.25" << 14 << ""
        << "" << false
        << QStringList { "Последний день отпуска", "19.01.2026 (понедельник)", "Выйти на работу",
               "20.01.2026 (вторник)" };
    QTest::newRow("published case of 2016")
        << "25.04.2016" << 17 << ""
        << "" << false
        << QStringList { "Последний день отпуска", "13.05.2016 (пятница)", "Праздники в отпуске",
               "01.05.2016, 09.05.2016" };
    QTest::newRow("own illness extends it")
        << "04.05.2026" << 14 << "08.05.2026"
        << "12.05.2026" << false
        << QStringList { "Продлить на", "4 дня", "Последний день отпуска", "22.05.2026 (пятница)",
               "Выйти на работу", "25.05.2026 (понедельник)" };
    QTest::newRow("care of the family does not")
        << "04.05.2026" << 14 << "08.05.2026"
        << "12.05.2026" << true
        << QStringList { "Продлить на", "не продлевается", "Последний день отпуска",
               "18.05.2026 (понедельник)" };
    QTest::newRow("a year without a calendar")
        << "02.05.2028" << 10 << ""
        << "" << false
        << QStringList { "Последний день отпуска", "12.05.2028 (пятница)", "Выйти на работу",
               "15.05.2028 (понедельник)" };
}

void TermsPageTest::annualLeave()
{
    QFETCH(QString, start);
    QFETCH(int, days);
    QFETCH(QString, sickFrom);
    QFETCH(QString, sickTo);
    QFETCH(bool, care);
    QFETCH(QStringList, expected);

    auto page = newPage();
    choose(*page, QStringLiteral("Ежегодный отпуск"));
    QWidget *leave = form(*page, QStringLiteral("LeaveForm"));
    QVERIFY(leave);
    typeDate(leave, QStringLiteral("LeaveStart"), start);
    setNumber(leave, QStringLiteral("LeaveDays"), days);
    if (!sickFrom.isEmpty()) {
        typeDate(leave, QStringLiteral("SickFrom"), sickFrom);
        typeDate(leave, QStringLiteral("SickTo"), sickTo);
    }
    if (care)
        QTest::mouseClick(leave->findChild<QCheckBox *>(QStringLiteral("SickCare")), Qt::LeftButton,
            {}, QPoint(5, 5));
    for (int i = 0; i + 1 < expected.size(); i += 2)
        QCOMPARE(result(*page, expected[i]), expected[i + 1]);
    QVERIFY(says(*page, QStringLiteral("Основание: ст. 112, 115, 120, 123, 124, 136 ТК РФ")));
    const bool unknownYear = start.endsWith(QStringLiteral("2028"));
    QCOMPARE(says(*page, QStringLiteral("Календарь 2028 года не утвержден: дата может сдвинуться")),
        unknownYear);
}

void TermsPageTest::answerFollowsTheForm()
{
    auto page = newPage();
    QWidget *leave = form(*page, QStringLiteral("LeaveForm"));
    QVERIFY(says(*page, QStringLiteral("Не заполнено: первый день отпуска")));
    QCOMPARE(result(*page, QStringLiteral("Последний день отпуска")), QStringLiteral("-"));
    typeDate(leave, QStringLiteral("LeaveStart"), QStringLiteral("32.05.2026"));
    QVERIFY(says(*page, QStringLiteral("«32.05.2026» — не дата: даты пишутся дд.мм.гггг")));
    typeDate(leave, QStringLiteral("LeaveStart"), QStringLiteral("04.05.2026"));
    QCOMPARE(result(*page, QStringLiteral("Последний день отпуска")),
        QStringLiteral("01.06.2026 (понедельник)"));
    QVERIFY(!says(*page, QStringLiteral("Не заполнено")));
    typeDate(leave, QStringLiteral("SickFrom"), QStringLiteral("08.05.2026"));
    QVERIFY(says(*page, QStringLiteral("Не заполнено: последний день болезни")));
    QCOMPARE(result(*page, QStringLiteral("Последний день отпуска")),
        QStringLiteral("01.06.2026 (понедельник)"));
}

void TermsPageTest::dismissalLeave()
{
    auto page = newPage();
    choose(*page, QStringLiteral("Отпуск с последующим увольнением"));
    QWidget *dismissal = form(*page, QStringLiteral("DismissalLeaveForm"));
    QVERIFY(dismissal && dismissal->isVisible());
    typeDate(dismissal, QStringLiteral("LeaveStart"), QStringLiteral("26.04.2027"));
    setNumber(dismissal, QStringLiteral("LeaveDays"), 28);
    QCOMPARE(
        result(*page, QStringLiteral("День увольнения")), QStringLiteral("25.05.2027 (вторник)"));
    QCOMPARE(result(*page, QStringLiteral("Последний рабочий день")),
        QStringLiteral("23.04.2027 (пятница)"));
    QCOMPARE(result(*page, QStringLiteral("Отозвать заявление можно по")),
        QStringLiteral("25.04.2027 (воскресенье)"));
    QVERIFY(says(*page, QStringLiteral("Основание: ст. 84.1, 120, 127, 140 ТК РФ")));
}

void TermsPageTest::compensation_data()
{
    QTest::addColumn<QString>("hire");
    QTest::addColumn<QString>("dismissal");
    QTest::addColumn<int>("used");
    QTest::addColumn<QStringList>("excluded"); // from, to, kind's text
    QTest::addColumn<int>("ground");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("published case: 7 months")
        << "12.05.2025"
        << "26.11.2025" << 0 << QStringList() << 0
        << QStringList { "Рабочих лет отработано", "0", "Последний рабочий год",
               "с 12.05.2025 по 26.11.2025", "Месяцев к компенсации", "7", "Дней заработано",
               "16,33", "Дней использовано", "0", "Дней к компенсации", "16,33" };
    QTest::newRow("6 months 14 days")
        << "16.03.2026"
        << "29.09.2026" << 0 << QStringList() << 0
        << QStringList { "Месяцев к компенсации", "6", "Дней к компенсации", "14,00" };
    QTest::newRow("11 months") << "01.02.2026"
                               << "31.12.2026" << 0 << QStringList() << 0
                               << QStringList { "Месяцев к компенсации",
                                      "11 (как за полный год, п. 28)", "Дней к компенсации",
                                      "28,00" };
    QTest::newRow("staff reduction after 5.5 months")
        << "10.01.2026"
        << "24.06.2026" << 0 << QStringList() << 1 << QStringList { "Дней к компенсации", "28,00" };
    QTest::newRow("20 days without pay lengthen the year by 6")
        << "01.03.2024"
        << "15.03.2025" << 0
        << QStringList { "01.06.2024", "20.06.2024", "Без сохранения зарплаты" } << 0
        << QStringList { "Рабочих лет отработано", "1", "Последний рабочий год",
               "с 07.03.2025 по 15.03.2025", "Дней к компенсации", "28,00" };
    QTest::newRow("two periods, the second an absence")
        << "16.03.2026"
        << "30.09.2026" << 0
        << QStringList { "01.06.2026", "03.06.2026", "Без сохранения зарплаты", "02.07.2026",
               "02.07.2026", "Прогул" }
        << 0 << QStringList { "Месяцев к компенсации", "6", "Дней к компенсации", "14,00" };
    QTest::newRow("leave in advance") << "12.05.2025"
                                      << "26.11.2025" << 28 << QStringList() << 0
                                      << QStringList { "Дней к компенсации", "-11,67" };
}

void TermsPageTest::compensation()
{
    QFETCH(QString, hire);
    QFETCH(QString, dismissal);
    QFETCH(int, used);
    QFETCH(QStringList, excluded);
    QFETCH(int, ground);
    QFETCH(QStringList, expected);

    auto page = newPage();
    choose(*page, QStringLiteral("Компенсация за неиспользованный отпуск"));
    QWidget *compensation = form(*page, QStringLiteral("CompensationForm"));
    QVERIFY(compensation && compensation->isVisible());
    typeDate(compensation, QStringLiteral("HireDate"), hire);
    typeDate(compensation, QStringLiteral("DismissalDate"), dismissal);
    QCOMPARE(compensation->findChild<QSpinBox *>(QStringLiteral("DaysPerYear"))->value(), 28);
    if (used)
        setNumber(compensation, QStringLiteral("DaysUsed"), used);
    auto *table = compensation->findChild<QTableWidget *>(QStringLiteral("ExcludedPeriods"));
    QVERIFY(table);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Вид"));
    for (int row = 0; row * 3 + 2 < excluded.size(); ++row) {
        QVERIFY(row < table->rowCount());
        auto *kind = qobject_cast<QComboBox *>(table->cellWidget(row, 2));
        QVERIFY(kind);
        kind->setCurrentText(excluded[row * 3 + 2]);
        QCOMPARE(kind->currentText(), excluded[row * 3 + 2]);
        table->setItem(row, 0, new QTableWidgetItem(excluded[row * 3]));
        table->setItem(row, 1, new QTableWidgetItem(excluded[row * 3 + 1]));
    }
    // A filled last row brings an empty one.
    QVERIFY(table->rowCount() > excluded.size() / 3);
    auto *groundBox = compensation->findChild<QComboBox *>(QStringLiteral("DismissalGround"));
    QCOMPARE(groundBox->itemText(1), QStringLiteral("Ликвидация или сокращение штата"));
    groundBox->setCurrentIndex(ground);
    for (int i = 0; i + 1 < expected.size(); i += 2)
        QCOMPARE(result(*page, expected[i]), expected[i + 1]);
}

void TermsPageTest::termsOfTheCode_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QStringList>("fields"); // object name, value, ...
    QTest::addColumn<QStringList>("expected"); // label, value, ...

    QTest::newRow("one month from 8 December, moved")
        << "Срок по статье 14 ТК РФ"
        << "TermForm"
        << QStringList { "EventDate", "08.12.2025", "Count", "1", "Unit", "месяцев", "StartsOn",
               "со следующего дня" }
        << QStringList { "Последний день срока", "08.01.2026 (четверг)", "С учетом переноса (ч. 4)",
               "12.01.2026 (понедельник)" };
    QTest::newRow("two weeks from 27 April")
        << "Срок по статье 14 ТК РФ"
        << "TermForm" << QStringList { "EventDate", "27.04.2026", "Count", "2", "Unit", "недель" }
        << QStringList { "Последний день срока", "11.05.2026 (понедельник)",
               "С учетом переноса (ч. 4)", "12.05.2026 (вторник)" };
    QTest::newRow("resignation over New Year")
        << "Увольнение по собственному желанию"
        << "ResignationForm" << QStringList { "ReceiptDate", "25.12.2025", "Notice", "две недели" }
        << QStringList { "День увольнения", "12.01.2026 (понедельник)", "Срок истекает",
               "08.01.2026 (четверг)" };
    QTest::newRow("resignation in May")
        << "Увольнение по собственному желанию"
        << "ResignationForm" << QStringList { "ReceiptDate", "27.04.2026" }
        << QStringList { "День увольнения", "12.05.2026 (вторник)" };
    QTest::newRow("resignation in March")
        << "Увольнение по собственному желанию"
        << "ResignationForm" << QStringList { "ReceiptDate", "03.03.2026" }
        << QStringList { "День увольнения", "17.03.2026 (вторник)", "Срок истекает",
               "17.03.2026 (вторник)" };
    QTest::newRow("resignation on probation")
        << "Увольнение по собственному желанию"
        << "ResignationForm"
        << QStringList { "ReceiptDate", "30.04.2026", "Notice", "три дня (испытательный срок)" }
        << QStringList { "День увольнения", "04.05.2026 (понедельник)" };
    QTest::newRow("probation ending on 1 May")
        << "Испытательный срок"
        << "ProbationForm" << QStringList { "FirstDay", "02.02.2026", "Months", "3" }
        << QStringList { "Последний день испытания", "01.05.2026 (пятница)",
               "Если это нерабочий день", "04.05.2026 (понедельник)", "Предупредить не позднее",
               "28.04.2026 (вторник)" };
    QTest::newRow("probation with 5 days of absence")
        << "Испытательный срок"
        << "ProbationForm"
        << QStringList { "FirstDay", "02.02.2026", "Months", "3", "AbsenceDays", "5" }
        << QStringList { "Последний день испытания", "06.05.2026 (среда)" };
    QTest::newRow("probation from 5 November")
        << "Испытательный срок"
        << "ProbationForm" << QStringList { "FirstDay", "05.11.2025", "Months", "3" }
        << QStringList { "Последний день испытания", "04.02.2026 (среда)" };
    QTest::newRow("probation of two weeks")
        << "Испытательный срок"
        << "ProbationForm" << QStringList { "FirstDay", "02.03.2026", "Months", "0", "Weeks", "2" }
        << QStringList { "Последний день испытания", "15.03.2026 (воскресенье)",
               "Если это нерабочий день", "16.03.2026 (понедельник)" };
    QTest::newRow("reduction: 17 May a Sunday")
        << "Сокращение штата"
        << "ReductionForm" << QStringList { "NoticeDate", "16.03.2026" }
        << QStringList { "Два месяца истекают", "16.05.2026 (суббота)", "Уволить не ранее",
               "18.05.2026 (понедельник)" };
    QTest::newRow("reduction from 31 December")
        << "Сокращение штата"
        << "ReductionForm" << QStringList { "NoticeDate", "31.12.2025" }
        << QStringList { "Два месяца истекают", "28.02.2026 (суббота)", "Уволить не ранее",
               "02.03.2026 (понедельник)" };
    QTest::newRow("discipline: explanation over 23 February, the order")
        << "Дисциплинарное взыскание"
        << "DisciplineForm"
        << QStringList { "ExplanationRequested", "19.02.2026", "OrderDate", "05.06.2026" }
        << QStringList { "Объяснение ждать по", "24.02.2026 (вторник)", "Акт можно составить",
               "25.02.2026 (среда)", "Объявить приказ по", "10.06.2026 (среда)" };
    QTest::newRow("discipline: explanation over New Year")
        << "Дисциплинарное взыскание"
        << "DisciplineForm" << QStringList { "ExplanationRequested", "30.12.2025" }
        << QStringList { "Объяснение ждать по", "13.01.2026 (вторник)", "Акт можно составить",
               "14.01.2026 (среда)" };
    QTest::newRow("discipline: a month and 15 days of absence")
        << "Дисциплинарное взыскание"
        << "DisciplineForm"
        << QStringList { "DiscoveryDate", "20.05.2026", "OffenceDate", "15.05.2026", "AbsenceDays",
               "15" }
        << QStringList { "Применить не позднее", "06.07.2026 (понедельник)",
               "Не позднее шести месяцев со дня проступка", "16.11.2026 (понедельник)" };
    QTest::newRow("maternity, 140 days")
        << "Отпуск по беременности и родам"
        << "MaternityForm" << QStringList { "MaternityStart", "02.03.2026", "MaternityDays", "140" }
        << QStringList { "Последний день отпуска", "19.07.2026 (воскресенье)", "Выйти на работу",
               "20.07.2026 (понедельник)" };
    QTest::newRow("maternity, 194 days")
        << "Отпуск по беременности и родам"
        << "MaternityForm" << QStringList { "MaternityStart", "02.03.2026", "MaternityDays", "194" }
        << QStringList { "Последний день отпуска", "11.09.2026 (пятница)", "Выйти на работу",
               "14.09.2026 (понедельник)" };
    QTest::newRow("child care") << "Отпуск по уходу за ребенком"
                                << "ChildCareForm" << QStringList { "BirthDate", "15.01.2026" }
                                << QStringList { "До полутора лет — последний день",
                                       "14.07.2027 (среда)", "До трех лет — последний день",
                                       "14.01.2029 (воскресенье)" };
}

void TermsPageTest::termsOfTheCode()
{
    QFETCH(QString, title);
    QFETCH(QString, formName);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, expected);

    auto page = newPage();
    choose(*page, title);
    QWidget *questionForm = form(*page, formName);
    QVERIFY(questionForm && questionForm->isVisible());
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        if (questionForm->findChild<QSpinBox *>(fields[i])) {
            setNumber(questionForm, fields[i], fields[i + 1].toInt());
        } else if (auto *choice = questionForm->findChild<QComboBox *>(fields[i])) {
            QVERIFY2(choice->findText(fields[i + 1]) >= 0, qPrintable(fields[i + 1]));
            choice->setCurrentText(fields[i + 1]);
        } else {
            typeDate(questionForm, fields[i], fields[i + 1]);
        }
    }
    for (int i = 0; i + 1 < expected.size(); i += 2)
        QCOMPARE(result(*page, expected[i]), expected[i + 1]);
    QVERIFY(says(*page, QStringLiteral("Основание: ст. ")));
}

void TermsPageTest::dateMenuPutsInTodayAndTheCalendarsDate()
{
    auto page = newPage();
    auto *field = form(*page, QStringLiteral("LeaveForm"))
                      ->findChild<QLineEdit *>(QStringLiteral("LeaveStart"));
    auto *menu = page->findChild<QMenu *>(QStringLiteral("TermsDateMenu"));
    QVERIFY(field && menu);
    auto *today = menu->findChild<QAction *>(QStringLiteral("TermsToday"));
    auto *calendar = menu->findChild<QAction *>(QStringLiteral("TermsCalendarDate"));
    QVERIFY(today && calendar);
    QCOMPARE(today->text(), QStringLiteral("Сегодня"));

    emit field->customContextMenuRequested(QPoint(2, 2));
    QVERIFY(menu->isVisible());
    QVERIFY(!calendar->isVisible()); // no calendar page to take a date from
    today->trigger();
    menu->hide();
    QCOMPARE(field->text(), QStringLiteral("04.05.2026"));
    QCOMPARE(result(*page, QStringLiteral("Последний день отпуска")),
        QStringLiteral("01.06.2026 (понедельник)"));

    page->CalendarDate = [] { return QDate(2027, 4, 26); };
    emit field->customContextMenuRequested(QPoint(2, 2));
    QVERIFY(calendar->isVisible());
    calendar->trigger();
    menu->hide();
    QCOMPARE(field->text(), QStringLiteral("26.04.2027"));
}

void TermsPageTest::copyPrintAndPdf()
{
    auto page = newPage();
    QWidget *leave = form(*page, QStringLiteral("LeaveForm"));
    typeDate(leave, QStringLiteral("LeaveStart"), QStringLiteral("04.05.2026"));
    setNumber(leave, QStringLiteral("LeaveDays"), 14);

    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("TermsCopy")), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY2(copied.startsWith(QStringLiteral("Сроки: Ежегодный отпуск\nРасчет от 04.05.2026\n")),
        qPrintable(copied));
    QVERIFY(copied.contains(QStringLiteral("\nПервый день отпуска: 04.05.2026\n")));
    QVERIFY(copied.contains(QStringLiteral("\nДней: 14\n")));
    QVERIFY(
        copied.contains(QStringLiteral("\nПоследний день отпуска: 18.05.2026 (понедельник)\n")));

    // The preview opens with the page's title; a timer closes it.
    QString previewTitle;
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            previewTitle = dialog->windowTitle() + QLatin1Char('|') + dialog->objectName();
            dialog->reject();
        }
    });
    closer.start();
    QTimer::singleShot(0, page.get(), [&] {
        QTest::mouseClick(
            page->findChild<QPushButton *>(QStringLiteral("TermsPrint")), Qt::LeftButton);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!previewTitle.isEmpty(), 20000);
    closer.stop();
    QCOMPARE(previewTitle, QStringLiteral("Печать ответа|TermsPrintPreview"));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("answer.pdf"));
    QString proposed;
    page->AskPdfFileName = [&](const QString &name) {
        proposed = name;
        return path;
    };
    QTest::mouseClick(
        page->findChild<QPushButton *>(QStringLiteral("TermsSavePdf")), Qt::LeftButton);
    QCOMPARE(proposed, QStringLiteral("Сроки - Ежегодный отпуск.pdf"));
    QVERIFY(QFileInfo::exists(path));
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is missing (Debian poppler-utils)");
    const QStringList text = pdfText(path);
    for (const QString &line :
        { QStringLiteral("Сроки: Ежегодный отпуск"), QStringLiteral("Расчет от 04.05.2026"),
            QStringLiteral("Первый день отпуска: 04.05.2026"),
            QStringLiteral("Последний день отпуска: 18.05.2026 (понедельник)"),
            QStringLiteral("Выйти на работу: 19.05.2026 (вторник)"),
            QStringLiteral("Основание: ст. 112, 115, 120, 123, 124, 136 ТК РФ") })
        QVERIFY2(
            text.contains(line), qPrintable(line + QStringLiteral("\n---\n") + text.join(u'\n')));
}

void TermsPageTest::longestAnswerPrintsOnOnePage()
{
    auto page = newPage();
    choose(*page, QStringLiteral("Дисциплинарное взыскание"));
    QWidget *discipline = form(*page, QStringLiteral("DisciplineForm"));
    typeDate(discipline, QStringLiteral("DiscoveryDate"), QStringLiteral("20.05.2026"));
    typeDate(discipline, QStringLiteral("OffenceDate"), QStringLiteral("15.05.2026"));
    setNumber(discipline, QStringLiteral("AbsenceDays"), 15);
    typeDate(discipline, QStringLiteral("ExplanationRequested"), QStringLiteral("19.02.2026"));
    typeDate(discipline, QStringLiteral("OrderDate"), QStringLiteral("05.06.2026"));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("discipline.pdf"));
    page->AskPdfFileName = [&](const QString &) { return path; };
    page->saveAnswerPdf();
    QVERIFY(QFileInfo::exists(path));
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (tool.isEmpty())
        QSKIP("pdfinfo is missing (Debian poppler-utils)");
    QProcess info;
    info.start(tool, { path });
    QVERIFY(info.waitForFinished(30000));
    const QString report = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(
        report.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(report));
    const QStringList text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("Проступок совершен: 15.05.2026")));
    QVERIFY(text.contains(QStringLiteral("Основание: ст. 14, 193 ТК РФ")));
}

KALVIX_TEST_MAIN(QApplication, TermsPageTest)
#include "TermsPageTest.moc"
