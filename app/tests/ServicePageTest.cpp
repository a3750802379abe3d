// The "Стаж" page through its real edits and buttons.

#include "About.h"
#include "Application.h"
#include "Form1.h"
#include "RadioGroup.h"
#include "TestSupport.h"
#include "__Date.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

const QString kHead = QStringLiteral("|Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней\n"
                                     "|----+-----------+-----------+------+--------+-------------");

// Whether a user sees the memo's first occurrence of `text`: both of its ends lie inside the
// memo's viewport.
bool textInView(const QPlainTextEdit *memo, const QString &text)
{
    const QTextCursor found = memo->document()->find(text);
    if (found.isNull())
        return false;
    QTextCursor start(memo->document());
    start.setPosition(found.selectionStart());
    QTextCursor end(memo->document());
    end.setPosition(found.selectionEnd());
    const QRect view = memo->viewport()->rect();
    return view.contains(memo->cursorRect(start)) && view.contains(memo->cursorRect(end));
}

} // namespace

class ServicePageTest : public QObject
{
    Q_OBJECT

private:
    void activate() { QVERIFY(ActivateWindow(m_form.get())); }

    static void type(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // One period as a user enters it: both dates typed, Enter pressed in the end date.
    void enter(
        const QString &start, const QString &end, bool subtract = false, bool oneAndAHalf = false)
    {
        activate();
        QTest::mouseClick(m_form->RadioGroup3->button(subtract ? 1 : 0), Qt::LeftButton);
        if (m_form->CheckBox2->isChecked() != oneAndAHalf)
            QTest::mouseClick(m_form->CheckBox2, Qt::LeftButton);
        type(m_form->EditDate1, start);
        type(m_form->EditDate2, end);
        QTest::keyClick(m_form->EditDate2, Qt::Key_Return);
    }

private slots:
    void init()
    {
        TForm1::SetTodayForTesting(QDate(1999, 3, 5));
        m_dir = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(m_dir->path());
        m_form = StartWindow(m_dir->path() + "/");
        QVERIFY(m_form);
        m_form->TN1->setCurrentIndex(3);
    }

    void cleanup()
    {
        m_form.reset();
        TForm1::SetTodayForTesting(QDate());
    }

    void workedExampleThroughTheWidgets()
    {
        BoxAnswerer boxes;
        enter("01.09.1995", "31.08.1998", false, true);
        QCOMPARE(m_form->EditDate1->text(), QStringLiteral("01.09.1998"));
        QCOMPARE(m_form->EditDate2->text(), QString());
        QCOMPARE(m_form->focusWidget(), m_form->EditDate1);
        enter("01.09.98", "15.02.2000", false, false);
        enter("01.03.1999", "10.03.1999", true, false);
        QCOMPARE(m_form->FPeriodCount, 3);
        QCOMPARE(m_form->Memo1->toPlainText(),
            kHead
                + QStringLiteral("\n"
                                 "    1  01.09.1995  31.08.1998   +1.5:>\n"
                                 "    2  01.09.1998  15.02.2000   +1.0:>\n"
                                 "    3  01.03.1999  10.03.1999   -1.0:>"));
        const QString totalled = kHead
            + QStringLiteral(
                "\n"
                "    1  01.09.1995  31.08.1998   +1.5:>   1644     4/ 6/ 2 :=(3/0/1 + 1/6/1)\n"
                "    2  01.09.1998  15.02.2000   +1.0:>    533     1/ 5/15\n"
                "    3  01.03.1999  10.03.1999   -1.0:>    -10     0/ 0/10\n"
                "<--------------------------------------------------------->\n"
                "                          РЕЗУЛЬТАТ :>   2167     5/11/ 7");
        QTest::mouseClick(m_form->BitBtn9, Qt::LeftButton);
        QCOMPARE(m_form->Memo1->toPlainText(), totalled);
        QCOMPARE(m_form->EditCDays->text(), QStringLiteral("2167"));
        QCOMPARE(m_form->EditYMD->text(), QStringLiteral("   5/11/ 7"));
        QTest::mouseClick(m_form->BitBtn9, Qt::LeftButton);
        QCOMPARE(m_form->Memo1->toPlainText(), totalled);
        QVERIFY(boxes.boxes().empty());
    }

    void resultComesIntoView()
    {
        // More periods than the memo has lines: the entries and then the totals each leave
        // what they wrote where the user can read it.
        for (int year = 1980; year < 1992; ++year)
            enter(QStringLiteral("01.01.%1").arg(year), QStringLiteral("31.12.%1").arg(year));
        QVERIFY(textInView(m_form->Memo1, QStringLiteral("  01.01.1991  31.12.1991")));
        QTest::mouseClick(m_form->BitBtn9, Qt::LeftButton);
        QCOMPARE(m_form->EditCDays->text(), QStringLiteral("4383"));
        QVERIFY(textInView(m_form->Memo1, QStringLiteral("РЕЗУЛЬТАТ")));
        QVERIFY(textInView(m_form->Memo1, QStringLiteral("  4383  ")));
        QVERIFY(!textInView(m_form->Memo1, QStringLiteral("Дата1")));
    }

    void entryMessagesAndFocus_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");

        QTest::newRow("bad start date") << " 32.01.1999 "
                                        << "01.02.1999"
                                        << "Бестолочь! Это=\"32.01.1999\" НЕ корректная Дата !"
                                        << "EditDate1";
        QTest::newRow("empty end date") << "01.01.1999"
                                        << ""
                                        << "Бестолочь! Это=\"\" НЕ корректная Дата !"
                                        << "EditDate2";
        QTest::newRow("reversed dates")
            << "02.01.1999"
            << "01.01.1999"
            << "Бестолочь! Вероятно перепутаны Начальная и Конечная Даты !!!"
            << "EditDate1";
    }

    void entryMessagesAndFocus()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        BoxAnswerer boxes;
        const QString before = m_form->Memo1->toPlainText();
        enter(start, end);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        QTEST(boxes.boxes()[0].text, "message");
        QTEST(m_form->focusWidget()->objectName(), "focus");
        QCOMPARE(m_form->Memo1->toPlainText(), before);
        QCOMPARE(m_form->FPeriodCount, 0);
        QCOMPARE(m_form->EditDate1->text(), start);
        QCOMPARE(m_form->EditDate2->text(), end);
    }

    void clearingAsksFirst()
    {
        BoxAnswerer boxes(QMessageBox::Cancel);
        enter("01.01.2000", "31.12.2000");
        QTest::mouseClick(m_form->BitBtn9, Qt::LeftButton);
        const QString totalled = m_form->Memo1->toPlainText();
        QTest::mouseClick(m_form->BitBtn10, Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Question);
        QCOMPARE(
            boxes.boxes()[0].text, QStringLiteral("Вы действительно желаете очистить протокол ?"));
        QCOMPARE(m_form->Memo1->toPlainText(), totalled);
        QCOMPARE(m_form->FPeriodCount, 1);

        boxes.setAnswer(QMessageBox::Ok);
        QTest::mouseClick(m_form->BitBtn10, Qt::LeftButton);
        QCOMPARE(m_form->Memo1->toPlainText(), kHead);
        QCOMPARE(m_form->FPeriodCount, 0);
        QCOMPARE(m_form->EditCDays->text(), QStringLiteral("366"));
        enter("01.01.2001", "01.01.2001");
        QVERIFY(m_form->Memo1->toPlainText().endsWith(
            QStringLiteral("    1  01.01.2001  01.01.2001   +1.0:>")));

        // An empty memo asks nothing and writes no head.
        m_form->Memo1->clear();
        boxes.clear();
        QTest::mouseClick(m_form->BitBtn10, Qt::LeftButton);
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(m_form->Memo1->toPlainText(), QString());
    }

    void enterInTheMemoEntersAPeriod()
    {
        BoxAnswerer boxes;
        activate();
        m_form->EditDate1->setText("01.01.2000");
        m_form->EditDate2->setText("05.01.2000");
        m_form->Memo1->setFocus();
        QTest::keyClick(m_form->Memo1, Qt::Key_Return);
        QCOMPARE(m_form->FPeriodCount, 1);
        QCOMPARE(m_form->Memo1->toPlainText().count(QLatin1Char('\n')), 2);
        QVERIFY(boxes.boxes().empty());
    }

    void numberingGoesOnAfterHandDeletion()
    {
        BoxAnswerer boxes;
        enter("01.01.2000", "02.01.2000");
        enter("03.01.2000", "04.01.2000");
        m_form->Memo1->setPlainText(kHead);
        enter("05.01.2000", "06.01.2000");
        QVERIFY(m_form->Memo1->toPlainText().endsWith(
            QStringLiteral("    3  05.01.2000  06.01.2000   +1.0:>")));
    }

    // In 2026 two-digit years end in 2045: a period typed with them stays in the 2020s, and
    // the start offered after it, taken over by Enter, too.
    void offeredStartKeepsItsCentury()
    {
        SetTwoDigitYearWindowEnd(2045);
        BoxAnswerer boxes;
        enter("01.01.20", "15.03.20");
        QCOMPARE(m_form->EditDate1->text(), QStringLiteral("16.03.2020"));
        activate();
        type(m_form->EditDate2, QStringLiteral("31.12.25"));
        QTest::keyClick(m_form->EditDate2, Qt::Key_Return);
        QCOMPARE(m_form->EditDate1->text(), QStringLiteral("01.01.2026"));
        QVERIFY(m_form->Memo1->toPlainText().endsWith(
            QStringLiteral("    1  01.01.2020  15.03.2020   +1.0:>\n"
                           "    2  16.03.2020  31.12.2025   +1.0:>")));
        QTest::mouseClick(m_form->BitBtn9, Qt::LeftButton);
        QCOMPARE(m_form->EditCDays->text(), QString::number(75 + 2117));
        QVERIFY(boxes.boxes().empty());
        SetTwoDigitYearWindowEnd(2015);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
};

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    // The tables use the classic examples of the window that ends with 2015.
    SetTwoDigitYearWindowEnd(2015);
    ServicePageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ServicePageTest.moc"
