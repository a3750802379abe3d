// The "Стаж" page through its real edits and buttons.

#include "About.h"
#include "Application.h"
#include "Form1.h"
#include "RadioGroup.h"
#include "TestSupport.h"
#include "__Date.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

#include <sys/stat.h>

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

// The memo's whole text, every block, a final empty one too.
QString memoText(const QPlainTextEdit *memo)
{
    QStringList blocks;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        blocks.push_back(block.text());
    return blocks.join(u'\n');
}

// Types text at the end of the memo as a paste would (Enter belongs to "Ввод").
void appendByHand(QPlainTextEdit *memo, const QString &text)
{
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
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

    // The file dialogs are answered here: each question is recorded, the answer given.
    void answerFileDialogs(const QString &answer)
    {
        m_fileAnswer = answer;
        m_fileQuestions.clear();
        m_form->FAskProtocolFileName = [this](ProtocolFileKind kind, const QString &) {
            m_fileQuestions.push_back(kind);
            return m_fileAnswer;
        };
    }

    void saveThenOpenGivesTheProtocolBack()
    {
        BoxAnswerer boxes;
        enter("01.09.1995", "31.08.1998", false, true);
        enter("01.09.1998", "15.02.2000", false, false);
        enter("01.03.1999", "10.03.1999", true, false);
        // Remarks with characters Windows-1251 has and has not, empty lines, a faulty line.
        appendByHand(m_form->Memo1,
            QStringLiteral("\n\nПримечание: стаж по записям € 😀 ẞ\n\n"
                           "    9  31.02.2001  31.03.2001   +1.0:>"));
        QTest::mouseClick(m_form->BitBtn9, Qt::LeftButton);
        QVERIFY(memoText(m_form->Memo1).contains(QStringLiteral("+1.0:>  Error")));
        appendByHand(m_form->Memo1, QStringLiteral("\n")); // the text ends in a line break
        const QString text = memoText(m_form->Memo1);
        const QString days = m_form->EditCDays->text();
        const QString ymd = m_form->EditYMD->text();
        QCOMPARE(days, QStringLiteral("2167"));

        const QString path = m_dir->filePath("protocol.txt");
        answerFileDialogs(path);
        activate();
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_fileQuestions, std::vector<ProtocolFileKind> { ProtocolFileKind::SaveText });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(QStringLiteral("|Nп/п|").toUtf8()));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QCOMPARE(bytes, (text + u'\n').toUtf8().replace("\n", "\r\n"));

        // Another protocol in between, then the file again.
        boxes.setAnswer(QMessageBox::Ok);
        QTest::mouseClick(m_form->BitBtn10, Qt::LeftButton);
        enter("01.01.2010", "31.12.2010");
        boxes.clear();
        activate();
        QTest::keyClick(m_form.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(boxes.boxes().size(), std::size_t(1)); // "Заменить текущий протокол?"
        QCOMPARE(memoText(m_form->Memo1), text);
        QCOMPARE(m_form->FPeriodCount, 3); // the faulty line 9 is no period
        QTest::mouseClick(m_form->BitBtn9, Qt::LeftButton);
        QCOMPARE(memoText(m_form->Memo1), text);
        QCOMPARE(m_form->EditCDays->text(), days);
        QCOMPARE(m_form->EditYMD->text(), ymd);
    }

    void openAsksBeforeReplacingPeriods()
    {
        BoxAnswerer boxes(QMessageBox::Cancel);
        const QString path = m_dir->filePath("other.txt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kHead.toUtf8().replace("\n", "\r\n")
                + "\r\n    4  01.01.2000  31.01.2000   +1.0:>\r\n"
                  "   12  01.02.2000  29.02.2000   +1.0:>\r\n");
        }
        answerFileDialogs(path);

        // A memo without periods is replaced without a question.
        m_form->NOpenProtocol->trigger();
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(m_form->FPeriodCount, 12);
        enter("01.03.2000", "31.03.2000");
        QVERIFY(m_form->Memo1->toPlainText().endsWith(
            QStringLiteral("   13  01.03.2000  31.03.2000   +1.0:>")));

        const QString before = memoText(m_form->Memo1);
        m_form->NOpenProtocol->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Question);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Заменить текущий протокол?"));
        QCOMPARE(memoText(m_form->Memo1), before);
        QCOMPARE(m_form->FPeriodCount, 13);

        boxes.setAnswer(QMessageBox::Ok);
        m_form->NOpenProtocol->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        QVERIFY(!m_form->Memo1->toPlainText().contains(QStringLiteral("   13  ")));
        QCOMPARE(m_form->FPeriodCount, 12);

        // A cancelled dialog changes nothing.
        answerFileDialogs(QString());
        m_form->NOpenProtocol->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        QCOMPARE(m_fileQuestions, std::vector<ProtocolFileKind> { ProtocolFileKind::OpenText });
    }

    void openRefusesWhatIsNoProtocolFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("over 16 MiB") << "large";
        QTest::newRow("directory") << "directory";
        QTest::newRow("missing") << "missing";
    }

    void openRefusesWhatIsNoProtocolFile()
    {
        QFETCH(QString, kind);
        BoxAnswerer boxes;
        enter("01.01.2000", "31.01.2000");
        const QString path = m_dir->filePath("bad.txt");
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "large") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(16 * 1024 * 1024 + 1));
        } else if (kind == "directory") {
            QVERIFY(QDir(m_dir->path()).mkdir("bad.txt"));
        }
        const QString before = memoText(m_form->Memo1);
        answerFileDialogs(path);
        m_form->NOpenProtocol->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Cannot open file ") + path);
        QCOMPARE(memoText(m_form->Memo1), before);
        QCOMPARE(m_form->FPeriodCount, 1);
    }

    void overlapCheck_data()
    {
        QTest::addColumn<QStringList>("periods"); // start, end, "-" to subtract, "1.5"
        QTest::addColumn<QString>("message");
        QTest::newRow("overlapping by a month") << QStringList {
            "01.01.2000", "31.12.2000", "+", "1.0", "01.12.2000", "31.01.2001", "+", "1.0"
        } << "Периоды 1 и 2 пересекаются: 01.12.2000 - 31.12.2000 (31 дн.)";
        QTest::newRow("the second subtracted") << QStringList { "01.01.2000", "31.12.2000", "+",
            "1.0", "01.12.2000", "31.01.2001", "-", "1.0" }
                                               << "Пересечений периодов нет.";
        QTest::newRow("worked protocol") << QStringList { "01.09.1995", "31.08.1998", "+", "1.5",
            "01.09.1998", "15.02.2000", "+", "1.0", "01.03.1999", "10.03.1999", "-", "1.0" }
                                         << "Пересечений периодов нет.";
    }

    void overlapCheck()
    {
        QFETCH(QStringList, periods);
        BoxAnswerer boxes;
        for (qsizetype i = 0; i + 3 < periods.size(); i += 4)
            enter(periods[i], periods[i + 1], periods[i + 2] == "-", periods[i + 3] == "1.5");
        QTest::mouseClick(m_form->BitBtn9, Qt::LeftButton);
        const QString before = memoText(m_form->Memo1);
        QVERIFY(boxes.boxes().empty());
        m_form->NCheckOverlaps->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Information);
        QTEST(boxes.boxes()[0].text, "message");
        QCOMPARE(memoText(m_form->Memo1), before);
    }

    void closeAsksAboutAChangedProtocol_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("fileAnswer"); // "ok", "cancel" (no name), "fail"
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("never changed") << false << int(QMessageBox::Yes) << "ok" << true << false;
        QTest::newRow("no") << true << int(QMessageBox::No) << "ok" << true << false;
        QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << "ok" << false << false;
        QTest::newRow("yes, saved") << true << int(QMessageBox::Yes) << "ok" << true << true;
        QTest::newRow("yes, dialog cancelled")
            << true << int(QMessageBox::Yes) << "cancel" << false << false;
        QTest::newRow("yes, save failed")
            << true << int(QMessageBox::Yes) << "fail" << false << false;
    }

    void closeAsksAboutAChangedProtocol()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(QString, fileAnswer);
        BoxAnswerer boxes(static_cast<QMessageBox::StandardButton>(answer));
        if (changed)
            enter("01.01.2000", "31.01.2000");
        const QString path = m_dir->filePath("closing.txt");
        answerFileDialogs(fileAnswer == "ok" ? path
                : fileAnswer == "fail"       ? m_dir->filePath("missing/closing.txt")
                                             : QString());
        QTEST(m_form->close(), "closes");
        QTEST(!m_form->isVisible(), "closes");
        QTEST(QFile::exists(path), "saved");
        if (!changed) {
            QVERIFY(boxes.boxes().empty());
            return;
        }
        QVERIFY(boxes.boxes().size() >= 1);
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Question);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Сохранить протокол?"));
        if (fileAnswer == "fail") {
            QCOMPARE(boxes.boxes().size(), std::size_t(2));
            QCOMPARE(boxes.boxes()[1].caption, QStringLiteral("Error"));
            QVERIFY(boxes.boxes()[1].text.startsWith(QStringLiteral("Cannot create file ")));
        } else {
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
        }
    }

    void savedOrOpenedProtocolAsksNothing()
    {
        BoxAnswerer boxes;
        enter("01.01.2000", "31.01.2000");
        answerFileDialogs(m_dir->filePath("p.txt"));
        m_form->NSaveProtocol->trigger();
        QVERIFY(boxes.boxes().empty());
        m_form->NOpenProtocol->trigger(); // the memo holds a period: one question
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        boxes.clear();
        QVERIFY(m_form->close());
        QVERIFY(boxes.boxes().empty());
    }

    void protocolActionsInTheMemoMenuAndTheirKeys()
    {
        BoxAnswerer boxes;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
            m_form->Memo1->viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(m_form->Memo1->viewport(), &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList names;
        for (QAction *action : menu->actions())
            names << action->objectName();
        menu->close();
        const QStringList ours = { "NSaveProtocol", "NOpenProtocol", "NPrintProtocol", "NExportPdf",
            "NCheckOverlaps" };
        QCOMPARE(names.mid(names.size() - 5), ours);
        QVERIFY(names.size() > 6); // the memo's own editing items come first
        QCOMPARE(m_form->NSaveProtocol->text(), QStringLiteral("Сохранить протокол…"));
        QCOMPARE(m_form->NOpenProtocol->text(), QStringLiteral("Открыть протокол…"));
        QCOMPARE(m_form->NPrintProtocol->text(), QStringLiteral("Печать протокола…"));
        QCOMPARE(m_form->NExportPdf->text(), QStringLiteral("Сохранить протокол в PDF…"));
        QCOMPARE(m_form->NCheckOverlaps->text(), QStringLiteral("Проверить пересечения периодов"));
        QCOMPARE(m_form->NSaveProtocol->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(m_form->NOpenProtocol->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(m_form->NPrintProtocol->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

        // The keys act on this page only, the memo focused too.
        answerFileDialogs(QString());
        activate();
        m_form->Memo1->setFocus();
        QTest::keyClick(m_form->Memo1, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(m_form->Memo1, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_fileQuestions,
            (std::vector<ProtocolFileKind> {
                ProtocolFileKind::SaveText, ProtocolFileKind::OpenText }));
        m_form->TN1->setCurrentIndex(0);
        activate();
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_fileQuestions.size(), std::size_t(2));
        QVERIFY(boxes.boxes().empty());
    }

    void printPreviewAndPdf()
    {
        enter("01.09.1995", "31.08.1998", false, true);
        // The preview is looked at and closed here; any other box is closed and noted.
        int pages = -1;
        QString title;
        QRect previewGeometry;
        QRect available;
        QStringList others;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *preview = qobject_cast<QPrintPreviewDialog *>(modal)) {
                title = preview->windowTitle();
                previewGeometry = preview->geometry();
                available = preview->screen()->availableGeometry();
                if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                    pages = widget->pageCount();
                preview->reject();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                others << dialog->windowTitle();
                dialog->reject();
            }
        });
        poll.start();
        activate();
        QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
        poll.stop();
        QCOMPARE(others, QStringList());
        QCOMPARE(title, QStringLiteral("Печать протокола"));
        QCOMPARE(pages, 1);
        // Large enough to read a page: two thirds of the screen's free height, centred.
        QVERIFY(previewGeometry.height() * 3 >= available.height() * 2);
        QVERIFY(qAbs((previewGeometry.center() - available.center()).manhattanLength()) <= 2);

        BoxAnswerer boxes;
        const QString path = m_dir->filePath("p.pdf");
        answerFileDialogs(path);
        m_form->NExportPdf->trigger();
        QCOMPARE(m_fileQuestions, std::vector<ProtocolFileKind> { ProtocolFileKind::SavePdf });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        QVERIFY(boxes.boxes().empty());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TForm1> m_form;
    QString m_fileAnswer;
    std::vector<ProtocolFileKind> m_fileQuestions;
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
