// The "Сроки" tab in the main window: built only when first shown, each question answered
// over the window's own work calendar (the data folder's year files and the clerk's marks on
// "Праздники"), F1 at its section of the help, and the date fields' menu fed by the
// program's today and the calendar page.

#include "HelpWindow.h"
#include "TermsPage.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

constexpr int kTermsTab = 4;

THelpWindow *shownHelpWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("HelpWindow") && widget->isVisible())
            return qobject_cast<THelpWindow *>(widget);
    }
    return nullptr;
}

} // namespace

class TermsTabTest : public QObject
{
    Q_OBJECT

private:
    // Shows the tab as the clerk does, by its tab, and chooses a question in its list.
    void showQuestion(const QString &title)
    {
        auto *notebook = control<QTabWidget>(m_form, "TN1");
        notebook->setCurrentIndex(kTermsTab);
        QVERIFY(m_form->termsPage().isVisible());
        auto *list = control<QListWidget>(m_form, "TermsList");
        const QList<QListWidgetItem *> items = list->findItems(title, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        list->setCurrentItem(items.front());
    }

    QWidget *questionForm(const QString &name) const
    {
        return m_form->termsPage().findChild<QWidget *>(name);
    }

    // Fills a field of the form by its object name as the clerk would: a date typed, a
    // number typed into its spin box, a choice picked from its list.
    static void fill(QWidget *form, const QString &name, const QString &value)
    {
        if (auto *number = form->findChild<QSpinBox *>(name)) {
            number->selectAll();
            QTest::keyClicks(number, value);
            QCOMPARE(number->value(), value.toInt());
        } else if (auto *choice = form->findChild<QComboBox *>(name)) {
            const int index = choice->findText(value);
            QVERIFY2(index >= 0, qPrintable(value));
            choice->setCurrentIndex(index);
        } else {
            auto *date = form->findChild<QLineEdit *>(name);
            QVERIFY2(date, qPrintable(name));
            date->clear();
            QTest::keyClicks(date, value);
        }
    }

    // What the answer on the screen says after "Label: "; "-" for no such line.
    QString result(const QString &label) const
    {
        const QStringList lines
            = control<QPlainTextEdit>(m_form, "TermsAnswer")->toPlainText().split(u'\n');
        for (const QString &line : lines) {
            if (line.startsWith(label + QStringLiteral(": ")))
                return line.mid(label.size() + 2);
        }
        return QStringLiteral("-");
    }

    QString answerText() const
    {
        return control<QPlainTextEdit>(m_form, "TermsAnswer")->toPlainText();
    }

    // The date menu of a field, opened by its right click, and the item of that name.
    QAction *dateMenuItem(QLineEdit *field, const char *item)
    {
        emit field->customContextMenuRequested(QPoint(2, 2));
        auto *menu = m_form->termsPage().findChild<QMenu *>(QStringLiteral("TermsDateMenu"));
        if (!menu || !menu->isVisible())
            return nullptr;
        return menu->findChild<QAction *>(QLatin1String(item));
    }

    void closeDateMenu()
    {
        if (auto *menu = m_form->termsPage().findChild<QMenu *>(QStringLiteral("TermsDateMenu")))
            menu->hide();
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>(QDate(2026, 3, 5));
        QVERIFY(m_fixture->isValid());
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    // The fifth tab, after "Стаж"; its controls come with its first show.
    void fifthTabBuiltWhenFirstShown()
    {
        auto *notebook = control<QTabWidget>(m_form, "TN1");
        QCOMPARE(notebook->count(), 5);
        QCOMPARE(notebook->tabText(3), QStringLiteral("Стаж"));
        QCOMPARE(notebook->tabText(kTermsTab), QStringLiteral("Сроки"));
        QCOMPARE(notebook->widget(kTermsTab)->objectName(), QStringLiteral("TermsPage"));
        QVERIFY(!m_form->findChild<QListWidget *>(QStringLiteral("TermsList")));

        notebook->setCurrentIndex(kTermsTab);
        auto *list = m_form->findChild<QListWidget *>(QStringLiteral("TermsList"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QCOMPARE(list->count(), 10);
        QVERIFY(questionForm(QStringLiteral("LeaveForm"))->isVisible());
        QVERIFY(control<QPlainTextEdit>(m_form, "TermsAnswer")->isVisible());
        // The window's menu keeps only what belongs to every page.
        QVERIFY(!control<QAction>(m_form, "NSaveProtocol")->isEnabled());
        QVERIFY(control<QAction>(m_form, "NHelp")->isEnabled());
    }

    // A session that never opens the tab pays nothing for it, to its close.
    void windowClosedWithoutTheTabBuildsNothingOfIt()
    {
        // Every other page shown, as a session might.
        for (int page = 0; page < kTermsTab; ++page)
            m_form->ShowPage(page);
        QVERIFY(m_form->close());
        QVERIFY(m_form->termsPage().findChildren<QObject *>().isEmpty());
    }

    // The main check of each question, filled through the window and read off its answer.
    void eachQuestionThroughTheWindow_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QStringList>("fields"); // object name, value, ...
        QTest::addColumn<QStringList>("expected"); // label, value, ...

        QTest::newRow("annual leave over 9 May")
            << "Ежегодный отпуск"
            << "LeaveForm" << QStringList { "LeaveStart", "04.05.2026", "LeaveDays", "14" }
            << QStringList { "Последний день отпуска", "18.05.2026 (понедельник)",
                   "Выйти на работу", "19.05.2026 (вторник)", "Оплатить не позднее",
                   "30.04.2026 (четверг)" };
        QTest::newRow("leave followed by dismissal")
            << "Отпуск с последующим увольнением"
            << "DismissalLeaveForm" << QStringList { "LeaveStart", "26.04.2027", "LeaveDays", "28" }
            << QStringList { "День увольнения", "25.05.2027 (вторник)", "Последний рабочий день",
                   "23.04.2027 (пятница)" };
        QTest::newRow("compensation, 7 months")
            << "Компенсация за неиспользованный отпуск"
            << "CompensationForm"
            << QStringList { "HireDate", "12.05.2025", "DismissalDate", "26.11.2025" }
            << QStringList { "Месяцев к компенсации", "7", "Дней к компенсации", "16,33" };
        QTest::newRow("a month from 8 December, moved")
            << "Срок по статье 14 ТК РФ"
            << "TermForm"
            << QStringList { "EventDate", "08.12.2025", "Count", "1", "Unit", "месяцев", "StartsOn",
                   "со следующего дня" }
            << QStringList { "Последний день срока", "08.01.2026 (четверг)",
                   "С учетом переноса (ч. 4)", "12.01.2026 (понедельник)" };
        QTest::newRow("resignation over New Year")
            << "Увольнение по собственному желанию"
            << "ResignationForm" << QStringList { "ReceiptDate", "25.12.2025" }
            << QStringList { "День увольнения", "12.01.2026 (понедельник)" };
        QTest::newRow("probation ending on 1 May")
            << "Испытательный срок"
            << "ProbationForm" << QStringList { "FirstDay", "02.02.2026", "Months", "3" }
            << QStringList { "Последний день испытания", "01.05.2026 (пятница)",
                   "Если это нерабочий день", "04.05.2026 (понедельник)" };
        QTest::newRow("staff reduction, 17 May a Sunday")
            << "Сокращение штата"
            << "ReductionForm" << QStringList { "NoticeDate", "16.03.2026" }
            << QStringList { "Два месяца истекают", "16.05.2026 (суббота)", "Уволить не ранее",
                   "18.05.2026 (понедельник)" };
        QTest::newRow("explanation over 23 February")
            << "Дисциплинарное взыскание"
            << "DisciplineForm" << QStringList { "ExplanationRequested", "19.02.2026" }
            << QStringList { "Объяснение ждать по", "24.02.2026 (вторник)", "Акт можно составить",
                   "25.02.2026 (среда)" };
        QTest::newRow("maternity, 194 days")
            << "Отпуск по беременности и родам"
            << "MaternityForm"
            << QStringList { "MaternityStart", "02.03.2026", "MaternityDays", "194" }
            << QStringList { "Последний день отпуска", "11.09.2026 (пятница)", "Выйти на работу",
                   "14.09.2026 (понедельник)" };
        QTest::newRow("child care")
            << "Отпуск по уходу за ребенком"
            << "ChildCareForm" << QStringList { "BirthDate", "15.01.2026" }
            << QStringList { "До полутора лет — последний день", "14.07.2027 (среда)",
                   "До трех лет — последний день", "14.01.2029 (воскресенье)" };
    }

    void eachQuestionThroughTheWindow()
    {
        QFETCH(QString, title);
        QFETCH(QString, formName);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        BoxAnswerer boxes;

        showQuestion(title);
        QWidget *form = questionForm(formName);
        QVERIFY(form && form->isVisible());
        for (int i = 0; i + 1 < fields.size(); i += 2)
            fill(form, fields[i], fields[i + 1]);
        for (int i = 0; i + 1 < expected.size(); i += 2)
            QCOMPARE(result(expected[i]), expected[i + 1]);
        QVERIFY(answerText().contains(QStringLiteral("Основание: ")));
        QVERIFY(boxes.boxes().empty());
    }

    // A day the clerk marks a holiday on "Праздники" is a holiday of the answers from then
    // on: the leave is longer by it.
    void theClerksOwnMarkReachesTheAnswer()
    {
        BoxAnswerer boxes;
        showQuestion(QStringLiteral("Ежегодный отпуск"));
        QWidget *leave = questionForm(QStringLiteral("LeaveForm"));
        fill(leave, QStringLiteral("LeaveStart"), QStringLiteral("06.04.2026"));
        fill(leave, QStringLiteral("LeaveDays"), QStringLiteral("14"));
        QCOMPARE(result(QStringLiteral("Последний день отпуска")),
            QStringLiteral("19.04.2026 (воскресенье)"));

        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        auto *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        calendar->setShownDate(QDate(2026, 4, 15));
        QVERIFY(ActivateWindow(m_form.get()));
        calendar->setFocus();
        QTest::keyClick(calendar, Qt::Key_F7);
        QVERIFY(calendar->IsHoliday(15));

        // Back on the tab, the answer is made anew, over the mark.
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(kTermsTab);
        QCOMPARE(result(QStringLiteral("Последний день отпуска")),
            QStringLiteral("20.04.2026 (понедельник)"));
        QCOMPARE(result(QStringLiteral("Праздники в отпуске")), QStringLiteral("15.04.2026"));
        QVERIFY(boxes.boxes().empty());
    }

    // F1 on the tab: the help at the page's section, its heading in view.
    void f1OpensTheHelpAtThePage()
    {
        BoxAnswerer boxes;
        showQuestion(QStringLiteral("Ежегодный отпуск"));
        QVERIFY(ActivateWindow(m_form.get()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        THelpWindow *help = shownHelpWindow();
        QVERIFY(help);
        QCOMPARE(help->source().fragment(), QStringLiteral("terms"));
        QTextBlock heading;
        for (QTextBlock block = help->document()->begin(); block.isValid(); block = block.next()) {
            if (block.text() == QStringLiteral("Страница «Сроки»"))
                heading = block;
        }
        QVERIFY(heading.isValid());
        QVERIFY(help->viewport()->rect().contains(help->cursorRect(QTextCursor(heading)).center()));
        QVERIFY(boxes.boxes().empty());
    }

    // "Сегодня" of the date menu is the program's today, not the clock's.
    void todayFromTheMenuIsTheProgramsToday()
    {
        showQuestion(QStringLiteral("Сокращение штата"));
        auto *field = questionForm(QStringLiteral("ReductionForm"))
                          ->findChild<QLineEdit *>(QStringLiteral("NoticeDate"));
        QVERIFY(field);
        QAction *today = dateMenuItem(field, "TermsToday");
        QVERIFY(today);
        QCOMPARE(today->text(), QStringLiteral("Сегодня"));
        today->trigger();
        closeDateMenu();
        QCOMPARE(field->text(), QStringLiteral("05.03.2026"));
        QCOMPARE(
            result(QStringLiteral("Два месяца истекают")), QStringLiteral("05.05.2026 (вторник)"));
    }

    // The date chosen on "Календарь" goes into a field through the menu; before the calendar
    // page was ever shown, the menu offers the date it will show, today.
    void theCalendarPagesDateIntoAField()
    {
        showQuestion(QStringLiteral("Отпуск с последующим увольнением"));
        auto *field = questionForm(QStringLiteral("DismissalLeaveForm"))
                          ->findChild<QLineEdit *>(QStringLiteral("LeaveStart"));
        QVERIFY(field);
        QAction *fromCalendar = dateMenuItem(field, "TermsCalendarDate");
        QVERIFY(fromCalendar && fromCalendar->isVisible());
        QCOMPARE(fromCalendar->text(), QStringLiteral("Дата с календаря"));
        fromCalendar->trigger();
        closeDateMenu();
        QCOMPARE(field->text(), QStringLiteral("05.03.2026"));

        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(1);
        auto *calendar = control<QCalendarWidget>(m_form, "MonCal1");
        calendar->setSelectedDate(QDate(2027, 4, 26));

        showQuestion(QStringLiteral("Отпуск с последующим увольнением"));
        fill(questionForm(QStringLiteral("DismissalLeaveForm")), QStringLiteral("LeaveDays"),
            QStringLiteral("28"));
        fromCalendar = dateMenuItem(field, "TermsCalendarDate");
        QVERIFY(fromCalendar);
        fromCalendar->trigger();
        closeDateMenu();
        QCOMPARE(field->text(), QStringLiteral("26.04.2027"));
        QCOMPARE(result(QStringLiteral("День увольнения")), QStringLiteral("25.05.2027 (вторник)"));
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(TermsTabTest)

#include "TermsTabTest.moc"
