// The "Стаж" page through its real edits and buttons.

#include "ServicePage.h"
#include "About.h"
#include "Application.h"
#include "Form1.h"
#include "MessageBoxes.h"
#include "PdfText.h"
#include "ProtocolDocument.h"
#include "ProtocolFile.h"
#include "RadioGroup.h"
#include "RegularFile.h"
#include "WindowTest.h"
#include "__Date.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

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

// A PDF's text, runs of white space as one blank (where a sentence wraps depends on the
// font).
[[maybe_unused]] QString pdfText(const QString &path)
{
    return PdfText(path).simplified();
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

    // Typing beyond ASCII, which QTest::keyClicks cannot: one key event per character that
    // carries the character's text, as a keyboard layout sends it.
    static void typeText(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &release);
        }
    }

    // One period as a user enters it: both dates typed, Enter pressed in the end date.
    void enter(
        const QString &start, const QString &end, bool subtract = false, bool oneAndAHalf = false)
    {
        activate();
        QTest::mouseClick(
            control<TRadioGroup>(m_form, "RadioGroup3")->button(subtract ? 1 : 0), Qt::LeftButton);
        if (control<QCheckBox>(m_form, "CheckBox2")->isChecked() != oneAndAHalf)
            QTest::mouseClick(control<QCheckBox>(m_form, "CheckBox2"), Qt::LeftButton);
        type(control<QLineEdit>(m_form, "EditDate1"), start);
        type(control<QLineEdit>(m_form, "EditDate2"), end);
        QTest::keyClick(control<QLineEdit>(m_form, "EditDate2"), Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        // The tables use the classic examples of the window that ends with 2015.
        SetTwoDigitYearWindowEnd(2015);
    }

    void init()
    {
        m_fixture = std::make_unique<WindowFixture>(QDate(1999, 3, 5));
        QDir::setCurrent(m_fixture->path());
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(3);
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    void workedExampleThroughTheWidgets()
    {
        BoxAnswerer boxes;
        enter("01.09.1995", "31.08.1998", false, true);
        QCOMPARE(control<QLineEdit>(m_form, "EditDate1")->text(), QStringLiteral("01.09.1998"));
        QCOMPARE(control<QLineEdit>(m_form, "EditDate2")->text(), QString());
        QCOMPARE(m_form->focusWidget(), control<QLineEdit>(m_form, "EditDate1"));
        enter("01.09.98", "15.02.2000", false, false);
        enter("01.03.1999", "10.03.1999", true, false);
        QCOMPARE(m_form->servicePage().PeriodCount(), 3);
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->toPlainText(),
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
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->toPlainText(), totalled);
        QCOMPARE(control<QLineEdit>(m_form, "EditCDays")->text(), QStringLiteral("2167"));
        QCOMPARE(control<QLineEdit>(m_form, "EditYMD")->text(), QStringLiteral("   5/11/ 7"));
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->toPlainText(), totalled);
        QVERIFY(boxes.boxes().empty());
    }

    void resultComesIntoView()
    {
        // More periods than the memo has lines: the entries and then the totals each leave
        // what they wrote where the user can read it.
        for (int year = 1980; year < 1992; ++year)
            enter(QStringLiteral("01.01.%1").arg(year), QStringLiteral("31.12.%1").arg(year));
        QVERIFY(textInView(
            control<QPlainTextEdit>(m_form, "Memo1"), QStringLiteral("  01.01.1991  31.12.1991")));
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "EditCDays")->text(), QStringLiteral("4383"));
        QVERIFY(textInView(control<QPlainTextEdit>(m_form, "Memo1"), QStringLiteral("РЕЗУЛЬТАТ")));
        QVERIFY(textInView(control<QPlainTextEdit>(m_form, "Memo1"), QStringLiteral("  4383  ")));
        QVERIFY(!textInView(control<QPlainTextEdit>(m_form, "Memo1"), QStringLiteral("Дата1")));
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
        const QString before = control<QPlainTextEdit>(m_form, "Memo1")->toPlainText();
        enter(start, end);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        QTEST(boxes.boxes()[0].text, "message");
        QTEST(m_form->focusWidget()->objectName(), "focus");
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->toPlainText(), before);
        QCOMPARE(m_form->servicePage().PeriodCount(), 0);
        QCOMPARE(control<QLineEdit>(m_form, "EditDate1")->text(), start);
        QCOMPARE(control<QLineEdit>(m_form, "EditDate2")->text(), end);
    }

    void clearingAsksFirst()
    {
        BoxAnswerer boxes(QMessageBox::Cancel);
        enter("01.01.2000", "31.12.2000");
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        const QString totalled = control<QPlainTextEdit>(m_form, "Memo1")->toPlainText();
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn10"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Question);
        QCOMPARE(
            boxes.boxes()[0].text, QStringLiteral("Вы действительно желаете очистить протокол ?"));
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->toPlainText(), totalled);
        QCOMPARE(m_form->servicePage().PeriodCount(), 1);

        boxes.setAnswer(QMessageBox::Ok);
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn10"), Qt::LeftButton);
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->toPlainText(), kHead);
        QCOMPARE(m_form->servicePage().PeriodCount(), 0);
        QCOMPARE(control<QLineEdit>(m_form, "EditCDays")->text(), QStringLiteral("366"));
        enter("01.01.2001", "01.01.2001");
        QVERIFY(control<QPlainTextEdit>(m_form, "Memo1")
                    ->toPlainText()
                    .endsWith(QStringLiteral("    1  01.01.2001  01.01.2001   +1.0:>")));

        // An empty memo asks nothing and writes no head.
        control<QPlainTextEdit>(m_form, "Memo1")->clear();
        boxes.clear();
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn10"), Qt::LeftButton);
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->toPlainText(), QString());
    }

    void enterInTheMemoEntersAPeriod()
    {
        BoxAnswerer boxes;
        activate();
        control<QLineEdit>(m_form, "EditDate1")->setText("01.01.2000");
        control<QLineEdit>(m_form, "EditDate2")->setText("05.01.2000");
        control<QPlainTextEdit>(m_form, "Memo1")->setFocus();
        QTest::keyClick(control<QPlainTextEdit>(m_form, "Memo1"), Qt::Key_Return);
        QCOMPARE(m_form->servicePage().PeriodCount(), 1);
        QCOMPARE(
            control<QPlainTextEdit>(m_form, "Memo1")->toPlainText().count(QLatin1Char('\n')), 2);
        QVERIFY(boxes.boxes().empty());
    }

    void numberingGoesOnAfterHandDeletion()
    {
        BoxAnswerer boxes;
        enter("01.01.2000", "02.01.2000");
        enter("03.01.2000", "04.01.2000");
        control<QPlainTextEdit>(m_form, "Memo1")->setPlainText(kHead);
        enter("05.01.2000", "06.01.2000");
        QVERIFY(control<QPlainTextEdit>(m_form, "Memo1")
                    ->toPlainText()
                    .endsWith(QStringLiteral("    3  05.01.2000  06.01.2000   +1.0:>")));
    }

    // In 2026 two-digit years end in 2045: a period typed with them stays in the 2020s, and
    // the start offered after it, taken over by Enter, too.
    void offeredStartKeepsItsCentury()
    {
        SetTwoDigitYearWindowEnd(2045);
        BoxAnswerer boxes;
        enter("01.01.20", "15.03.20");
        QCOMPARE(control<QLineEdit>(m_form, "EditDate1")->text(), QStringLiteral("16.03.2020"));
        activate();
        type(control<QLineEdit>(m_form, "EditDate2"), QStringLiteral("31.12.25"));
        QTest::keyClick(control<QLineEdit>(m_form, "EditDate2"), Qt::Key_Return);
        QCOMPARE(control<QLineEdit>(m_form, "EditDate1")->text(), QStringLiteral("01.01.2026"));
        QVERIFY(control<QPlainTextEdit>(m_form, "Memo1")
                    ->toPlainText()
                    .endsWith(QStringLiteral("    1  01.01.2020  15.03.2020   +1.0:>\n"
                                             "    2  16.03.2020  31.12.2025   +1.0:>")));
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "EditCDays")->text(), QString::number(75 + 2117));
        QVERIFY(boxes.boxes().empty());
        SetTwoDigitYearWindowEnd(2015);
    }

    // The file dialogs are answered here: each question and the name it proposed are
    // recorded, the answer given.
    void answerFileDialogs(const QString &answer)
    {
        m_fileAnswer = answer;
        m_fileQuestions.clear();
        m_fileProposals.clear();
        m_form->servicePage().FAskProtocolFileName
            = [this](ProtocolFileKind kind, const QString &proposed) {
                  m_fileQuestions.push_back(kind);
                  m_fileProposals.push_back(proposed);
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
        appendByHand(control<QPlainTextEdit>(m_form, "Memo1"),
            QStringLiteral("\n\nПримечание: стаж по записям € 😀 ẞ\n\n"
                           "    9  31.02.2001  31.03.2001   +1.0:>"));
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QVERIFY(memoText(control<QPlainTextEdit>(m_form, "Memo1"))
                    .contains(QStringLiteral("+1.0:>  Error")));
        appendByHand(control<QPlainTextEdit>(m_form, "Memo1"),
            QStringLiteral("\n")); // the text ends in a line break
        const QString text = memoText(control<QPlainTextEdit>(m_form, "Memo1"));
        const QString days = control<QLineEdit>(m_form, "EditCDays")->text();
        const QString ymd = control<QLineEdit>(m_form, "EditYMD")->text();
        QCOMPARE(days, QStringLiteral("2167"));

        const QString path = m_fixture->filePath("protocol.txt");
        answerFileDialogs(path);
        activate();
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_fileQuestions, std::vector<ProtocolFileKind> { ProtocolFileKind::SaveText });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF" + QStringLiteral("|Nп/п|").toUtf8()));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QCOMPARE(bytes, "\xEF\xBB\xBF" + (text + u'\n').toUtf8().replace("\n", "\r\n"));

        // Another protocol in between, then the file again.
        boxes.setAnswer(QMessageBox::Ok);
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn10"), Qt::LeftButton);
        enter("01.01.2010", "31.12.2010");
        boxes.clear();
        activate();
        QTest::keyClick(m_form.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(boxes.boxes().size(), std::size_t(1)); // "Заменить текущий протокол?"
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), text);
        QCOMPARE(m_form->servicePage().PeriodCount(), 3); // the faulty line 9 is no period
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), text);
        QCOMPARE(control<QLineEdit>(m_form, "EditCDays")->text(), days);
        QCOMPARE(control<QLineEdit>(m_form, "EditYMD")->text(), ymd);
    }

    void openAsksBeforeReplacingPeriods()
    {
        BoxAnswerer boxes(QMessageBox::Cancel);
        const QString path = m_fixture->filePath("other.txt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kHead.toUtf8().replace("\n", "\r\n")
                + "\r\n    4  01.01.2000  31.01.2000   +1.0:>\r\n"
                  "   12  01.02.2000  29.02.2000   +1.0:>\r\n");
        }
        answerFileDialogs(path);

        // A memo without periods is replaced without a question.
        control<QAction>(m_form, "NOpenProtocol")->trigger();
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(m_form->servicePage().PeriodCount(), 12);
        enter("01.03.2000", "31.03.2000");
        QVERIFY(control<QPlainTextEdit>(m_form, "Memo1")
                    ->toPlainText()
                    .endsWith(QStringLiteral("   13  01.03.2000  31.03.2000   +1.0:>")));

        const QString before = memoText(control<QPlainTextEdit>(m_form, "Memo1"));
        control<QAction>(m_form, "NOpenProtocol")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Question);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Заменить текущий протокол?"));
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), before);
        QCOMPARE(m_form->servicePage().PeriodCount(), 13);

        boxes.setAnswer(QMessageBox::Ok);
        control<QAction>(m_form, "NOpenProtocol")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        QVERIFY(!control<QPlainTextEdit>(m_form, "Memo1")
                     ->toPlainText()
                     .contains(QStringLiteral("   13  ")));
        QCOMPARE(m_form->servicePage().PeriodCount(), 12);

        // A cancelled dialog changes nothing.
        answerFileDialogs(QString());
        control<QAction>(m_form, "NOpenProtocol")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        QCOMPARE(m_fileQuestions, std::vector<ProtocolFileKind> { ProtocolFileKind::OpenText });
    }

    void openRefusesWhatIsNoProtocolFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("why");
#ifdef Q_OS_UNIX
        QTest::newRow("named pipe") << "fifo"
                                    << "это не обычный файл";
#endif
        QTest::newRow("over 16 MiB") << "large"
                                     << "файл больше 16 МБ";
        QTest::newRow("directory") << "directory"
                                   << "это не обычный файл";
        QTest::newRow("missing") << "missing"
                                 << "файл не найден";
        QTest::newRow("16 MiB of line breaks") << "line breaks"
                                               << "в нём больше 100 000 строк";
        QTest::newRow("one line of 10 MB") << "long line"
                                           << "в нём есть строка длиннее 64 КБ";
        // A device on Windows in whatever folder, a missing file elsewhere.
#ifdef Q_OS_WIN
        const QString device = "это не обычный файл";
#else
        const QString device = "файл не найден";
#endif
        QTest::newRow("device name NUL") << "NUL" << device;
        QTest::newRow("device name com1.txt") << "com1.txt" << device;
        // No text: refused, never shown as garbage and saved back.
        QTest::newRow("NUL bytes") << "nul bytes"
                                   << "";
        QTest::newRow("UTF-16") << "utf-16"
                                << "";
    }

    void openRefusesWhatIsNoProtocolFile()
    {
        QFETCH(QString, kind);
        BoxAnswerer boxes;
        enter("01.01.2000", "31.01.2000");
        const QString path = m_fixture->filePath(
            kind == "NUL" || kind == "com1.txt" ? kind : QStringLiteral("bad.txt"));
        if (kind == "fifo") {
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        } else if (kind == "large") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(16 * 1024 * 1024 + 1));
        } else if (kind == "directory") {
            QVERIFY(QDir(m_fixture->path()).mkdir("bad.txt"));
        } else if (kind == "line breaks" || kind == "long line") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = kind == "line breaks" ? QByteArray(16 * 1024 * 1024, '\n')
                                                           : QByteArray(10'000'000, 'x');
            QCOMPARE(file.write(bytes), bytes.size());
        } else if (kind == "nul bytes" || kind == "utf-16") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // "|Nп/п|" in UTF-16 with its byte order mark: no NUL in its Cyrillic letter.
            const QByteArray bytes = kind == "nul bytes"
                ? QByteArray("PK\x03\x04\x14\x00\x06\x00", 8)
                : QByteArray("\xFF\xFE|\x00N\x00\x3F\x04/\x00\x3F\x04|\x00", 14);
            QCOMPARE(file.write(bytes), bytes.size());
        }
        const QString before = memoText(control<QPlainTextEdit>(m_form, "Memo1"));
        answerFileDialogs(path);
        control<QAction>(m_form, "NOpenProtocol")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        QFETCH(QString, why);
        if (kind == "nul bytes" || kind == "utf-16")
            QVERIFY2(boxes.boxes()[0].text.startsWith(
                         QStringLiteral("Файл %1 не является протоколом: ").arg(DisplayPath(path))),
                qPrintable(boxes.boxes()[0].text));
        else
            QCOMPARE(boxes.boxes()[0].text,
                QStringLiteral("Не удалось открыть файл %1: %2.").arg(DisplayPath(path), why));
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), before);
        QCOMPARE(m_form->servicePage().PeriodCount(), 1);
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
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        const QString before = memoText(control<QPlainTextEdit>(m_form, "Memo1"));
        QVERIFY(boxes.boxes().empty());
        control<QAction>(m_form, "NCheckOverlaps")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Information);
        QTEST(boxes.boxes()[0].text, "message");
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), before);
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
        const QString path = m_fixture->filePath("closing.txt");
        answerFileDialogs(fileAnswer == "ok" ? path
                : fileAnswer == "fail"       ? m_fixture->filePath("missing/closing.txt")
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
            QCOMPARE(boxes.boxes()[1].text,
                QStringLiteral("Не удалось сохранить файл %1: папка не найдена.")
                    .arg(DisplayPath(m_fixture->filePath("missing/closing.txt"))));
        } else {
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
        }
    }

    // A close by a signal asks nothing: the changed protocol goes into a recovery file of
    // the recovery folder, exactly as the memo holds it; an unchanged one leaves no file.
    void closeBySignalKeepsTheProtocol_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("changed") << true;
        QTest::newRow("unchanged") << false;
    }

    void closeBySignalKeepsTheProtocol()
    {
        QFETCH(bool, changed);
        BoxAnswerer boxes;
        const QString recovery = m_fixture->path() + "/recovery/";
        QVERIFY(QDir().mkpath(recovery));
        m_form->setRecoveryFolder(recovery);
        if (changed)
            enter("01.01.2000", "31.01.2000");
        const QString memo = memoText(control<QPlainTextEdit>(m_form, "Memo1"));
        SetBoxesToStandardError(true);
        QVERIFY(m_form->close());
        SetBoxesToStandardError(false);
        QVERIFY(boxes.boxes().empty());
        const QStringList kept = RecoveryFiles(recovery);
        QCOMPARE(kept.size(), changed ? 1 : 0);
        if (changed) {
            QStringList blocks;
            QCOMPARE(ReadProtocolFile(kept[0], blocks), ProtocolReadResult::Read);
            QCOMPARE(blocks.join(u'\n'), memo);
        }
    }

    // The next start offers each recovery file back, newest first: Yes restores it as an
    // unsaved protocol, No deletes it, a box closed without an answer keeps it.
    void recoveredProtocolIsOfferedBack_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxesShown");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("filesLeft");
        QTest::newRow("yes to the newest") << int(QMessageBox::Yes) << 1 << true << 1;
        QTest::newRow("no to both") << int(QMessageBox::No) << 2 << false << 0;
        QTest::newRow("closed") << int(QMessageBox::Cancel) << 1 << false << 2;
    }

    // A recovery file that cannot be read is offered once for deletion; kept, it is not
    // offered again at the next start.
    void unreadableRecoveryIsOfferedOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("keptAside");
        QTest::newRow("yes deletes it") << int(QMessageBox::Yes) << false;
        QTest::newRow("no keeps it aside") << int(QMessageBox::No) << true;
    }

    void unreadableRecoveryIsOfferedOnce()
    {
        QFETCH(int, answer);
        QFETCH(bool, keptAside);
        const QString recovery = m_fixture->path() + "/recovery/";
        QVERIFY(QDir().mkpath(recovery));
        const QString path = recovery + "Kalvix-protocol-20261220-153012.txt";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray("|N\0", 3)) > 0); // damaged: no text
        file.close();
        m_form->setRecoveryFolder(recovery);
        {
            BoxAnswerer boxes(static_cast<QMessageBox::StandardButton>(answer));
            m_form->servicePage().OfferRecoveredProtocol();
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
            QVERIFY2(boxes.boxes()[0].text.startsWith(
                         QStringLiteral("Файл %1 не является протоколом: ").arg(DisplayPath(path))),
                qPrintable(boxes.boxes()[0].text));
        }
        QVERIFY(RecoveryFiles(recovery).isEmpty());
        QCOMPARE(QFileInfo::exists(path + ".unreadable"), keptAside);
        BoxAnswerer again;
        m_form->servicePage().OfferRecoveredProtocol();
        QVERIFY(again.boxes().empty());
    }

    // What a logout kept opens again, even beyond the limits of a chosen file: the memo
    // held every line of it (here a protocol at the limit and the two lines of a result).
    void recoveryBeyondTheLineLimitIsRestored()
    {
        const QString recovery = m_fixture->path() + "/recovery/";
        QVERIFY(QDir().mkpath(recovery));
        QStringList lines;
        for (std::size_t i = 0; i < kMaxProtocolLines + 2; ++i)
            lines << QStringLiteral("|%1|").arg(i);
        QVERIFY(WriteProtocolFile(recovery + "Kalvix-protocol-20261220-153012.txt", lines));
        BoxAnswerer boxes(QMessageBox::Yes);
        m_form->setRecoveryFolder(recovery);
        m_form->servicePage().OfferRecoveredProtocol();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].text,
            QStringLiteral("Восстановить несохранённый протокол от 20.12.2026 15:30:12?"));
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->blockCount(), lines.size());
        QVERIFY(RecoveryFiles(recovery).isEmpty());
        control<QPlainTextEdit>(m_form, "Memo1")->document()->setModified(false);
    }

    void recoveredProtocolIsOfferedBack()
    {
        QFETCH(int, answer);
        QFETCH(int, boxesShown);
        QFETCH(bool, restored);
        QFETCH(int, filesLeft);
        const QString recovery = m_fixture->path() + "/recovery/";
        QVERIFY(QDir().mkpath(recovery));
        const QStringList older = { "|old|" };
        const QStringList newer = { QStringLiteral("|Nп/п|"),
            QStringLiteral("    7  01.01.2000  31.01.2000   +1.0:>     31     0/ 1/ 1"), "" };
        QVERIFY(WriteProtocolFile(recovery + "Kalvix-protocol-20261219-090000.txt", older));
        QVERIFY(WriteProtocolFile(recovery + "Kalvix-protocol-20261220-153012.txt", newer));
        const QString memoBefore = memoText(control<QPlainTextEdit>(m_form, "Memo1"));
        BoxAnswerer boxes(static_cast<QMessageBox::StandardButton>(answer));
        m_form->setRecoveryFolder(recovery);
        m_form->servicePage().OfferRecoveredProtocol();
        QCOMPARE(int(boxes.boxes().size()), boxesShown);
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Question);
        QCOMPARE(boxes.boxes()[0].text,
            QStringLiteral("Восстановить несохранённый протокол от 20.12.2026 15:30:12?"));
        if (boxesShown > 1)
            QCOMPARE(boxes.boxes()[1].text,
                QStringLiteral("Восстановить несохранённый протокол от 19.12.2026 09:00:00?"));
        QCOMPARE(int(RecoveryFiles(recovery).size()), filesLeft);
        if (restored) {
            QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), newer.join(u'\n'));
            QVERIFY(control<QPlainTextEdit>(m_form, "Memo1")->document()->isModified());
            QCOMPARE(m_form->servicePage().PeriodCount(), 7);
            QCOMPARE(control<QTabWidget>(m_form, "TN1")->currentIndex(), 3);
        } else {
            QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), memoBefore);
            QVERIFY(!control<QPlainTextEdit>(m_form, "Memo1")->document()->isModified());
        }
    }

    // The limit of the opening counts every line a save writes, the employee's line too:
    // what the program saves always opens again, and what would not is not saved.
    void saveCountsEveryLineItWrites_data()
    {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<bool>("saved");
        QTest::newRow("100,000 lines") << "" << true;
        QTest::newRow("100,000 lines and the employee's") << "Иванов И. И." << false;
    }

    void saveCountsEveryLineItWrites()
    {
        QFETCH(QString, employee);
        QFETCH(bool, saved);
        QStringList lines;
        for (std::size_t i = 0; i < kMaxProtocolLines; ++i)
            lines << QStringLiteral("|%1|").arg(i);
        control<QPlainTextEdit>(m_form, "Memo1")->setPlainText(lines.join(u'\n'));
        control<QPlainTextEdit>(m_form, "Memo1")->document()->setModified(true); // as typed
        control<QLineEdit>(m_form, "EditEmployee")->setText(employee);
        const QString path = m_fixture->filePath("long.txt");
        answerFileDialogs(path);
        {
            BoxAnswerer boxes;
            control<QAction>(m_form, "NSaveProtocol")->trigger();
            if (saved) {
                QVERIFY(boxes.boxes().empty());
            } else {
                QCOMPARE(boxes.boxes().size(), std::size_t(1));
                QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
                QCOMPARE(boxes.boxes()[0].text,
                    QStringLiteral("Протокол не сохранён в файл %1: в нём больше 100 000 строк, "
                                   "и такой файл не открылся бы. Удалите лишнее и сохраните "
                                   "снова.")
                        .arg(DisplayPath(path)));
            }
        }
        QCOMPARE(QFileInfo::exists(path), saved);
        QCOMPARE(control<QPlainTextEdit>(m_form, "Memo1")->document()->isModified(), !saved);
        if (saved) {
            QStringList blocks;
            QCOMPARE(ReadProtocolFile(path, blocks), ProtocolReadResult::Read);
            QCOMPARE(blocks.size(), lines.size());
        }
        control<QPlainTextEdit>(m_form, "Memo1")->document()->setModified(false);
    }

    void savedOrOpenedProtocolAsksNothing()
    {
        BoxAnswerer boxes;
        enter("01.01.2000", "31.01.2000");
        answerFileDialogs(m_fixture->filePath("p.txt"));
        control<QAction>(m_form, "NSaveProtocol")->trigger();
        QVERIFY(boxes.boxes().empty());
        control<QAction>(m_form, "NOpenProtocol")
            ->trigger(); // the memo holds a period: one question
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        boxes.clear();
        QVERIFY(m_form->close());
        QVERIFY(boxes.boxes().empty());
    }

    void protocolActionsInTheMemoMenuAndTheirKeys()
    {
        BoxAnswerer boxes;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
            control<QPlainTextEdit>(m_form, "Memo1")->viewport()->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(control<QPlainTextEdit>(m_form, "Memo1")->viewport(), &event);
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
        QCOMPARE(control<QAction>(m_form, "NSaveProtocol")->text(),
            QStringLiteral("Сохранить протокол…"));
        QCOMPARE(
            control<QAction>(m_form, "NOpenProtocol")->text(), QStringLiteral("Открыть протокол…"));
        QCOMPARE(control<QAction>(m_form, "NPrintProtocol")->text(),
            QStringLiteral("Печать протокола…"));
        QCOMPARE(control<QAction>(m_form, "NExportPdf")->text(),
            QStringLiteral("Сохранить протокол в PDF…"));
        QCOMPARE(control<QAction>(m_form, "NCheckOverlaps")->text(),
            QStringLiteral("Проверить пересечения периодов"));
        QCOMPARE(control<QAction>(m_form, "NSaveProtocol")->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(control<QAction>(m_form, "NOpenProtocol")->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(control<QAction>(m_form, "NPrintProtocol")->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+P")));

        // The keys act on this page only, the memo focused too.
        answerFileDialogs(QString());
        activate();
        control<QPlainTextEdit>(m_form, "Memo1")->setFocus();
        QTest::keyClick(control<QPlainTextEdit>(m_form, "Memo1"), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(control<QPlainTextEdit>(m_form, "Memo1"), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_fileQuestions,
            (std::vector<ProtocolFileKind> {
                ProtocolFileKind::SaveText, ProtocolFileKind::OpenText }));
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(0);
        activate();
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_fileQuestions.size(), std::size_t(2));
        QVERIFY(boxes.boxes().empty());
    }

    QLineEdit *edit(const char *name)
    {
        return child<QLineEdit>(m_form.get(), name);
    }

    // Periods as the overlap table gives them: start, end, "-" to subtract, "1.5".
    void enterAll(const QStringList &periods)
    {
        for (qsizetype i = 0; i + 3 < periods.size(); i += 4)
            enter(periods[i], periods[i + 1], periods[i + 2] == "-", periods[i + 3] == "1.5");
    }

    void officialTotalBesideTheParts_data()
    {
        QTest::addColumn<QStringList>("periods");
        QTest::addColumn<QString>("typed"); // lines typed into the memo before "Расчет"
        QTest::addColumn<QString>("ymd"); // the protocol's own total, as before
        QTest::addColumn<QString>("official");
        QTest::addColumn<QString>("sickPay");
        const QStringList clerk = { "01.01.2001", "31.12.2001", "+", "1.0", "01.01.2002",
            "30.06.2002", "-", "1.0", "01.01.2003", "31.12.2003", "+", "1.5" };
        QTest::newRow("worked example of the clerk") << clerk << ""
                                                     << "   1/12/ 3"
                                                     << "2 г. 0 мес. 0 дн."
                                                     << "60 %";
        QTest::newRow("calendar year")
            << QStringList { "01.01.2001", "31.12.2001", "+", "1.0" } << ""
            << "   1/ 0/ 1"
            << "1 г. 0 мес. 0 дн."
            << "60 %";
        QTest::newRow("year from the fifteenth")
            << QStringList { "15.01.2000", "14.01.2001", "+", "1.0" } << ""
            << "   0/11/30"
            << "1 г. 0 мес. 0 дн."
            << "60 %";
        QTest::newRow("five school years")
            << QStringList { "01.09.2010", "31.08.2015", "+", "1.0" } << ""
            << "   5/ 0/ 1"
            << "5 г. 0 мес. 0 дн."
            << "80 %";
        QTest::newRow("month and a half")
            << QStringList { "01.02.2021", "15.03.2021", "+", "1.0" } << ""
            << "   0/ 1/15"
            << "0 г. 1 мес. 15 дн."
            << "не выше МРОТ";
        QTest::newRow("to the end of february")
            << QStringList { "31.01.2021", "28.02.2021", "+", "1.0" } << ""
            << "   0/ 0/28"
            << "0 г. 1 мес. 0 дн."
            << "не выше МРОТ";
        QTest::newRow("short of the end of february")
            << QStringList { "30.01.2021", "27.02.2021", "+", "1.0" } << ""
            << "   0/ 0/28"
            << "0 г. 0 мес. 29 дн."
            << "не выше МРОТ";
        QTest::newRow("months and days carried") << QStringList { "01.01.2000", "20.06.2000", "+",
            "1.0", "01.01.2001", "15.04.2001", "+", "1.0" }
                                                 << ""
                                                 << "   0/ 9/ 5"
                                                 << "0 г. 9 мес. 5 дн."
                                                 << "60 %";
        QTest::newRow("benefit without the one and a half")
            << QStringList { "01.01.2000", "31.12.2005", "+", "1.5" } << ""
            << "   9/ 0/ 2"
            << "9 г. 0 мес. 0 дн."
            << "80 %";
        QTest::newRow("eight years") << QStringList { "01.01.2000", "31.12.2007", "+", "1.0" } << ""
                                     << "   8/ 0/ 1"
                                     << "8 г. 0 мес. 0 дн."
                                     << "100 %";
        QTest::newRow("only subtracted")
            << QStringList { "01.01.2002", "30.06.2002", "-", "1.0" } << ""
            << "  -1/ 6/ 0"
            << "-0 г. 6 мес. 0 дн."
            << "не выше МРОТ";
        QTest::newRow("faulty lines take no part")
            << clerk
            << "\n    9  31.02.2001  31.03.2001   +1.0:>\n   10  01.01.2010  31.12.2010   +2.0:>"
            << "   1/12/ 3"
            << "2 г. 0 мес. 0 дн."
            << "60 %";
        QTest::newRow("hand-typed period takes part") << clerk << "\n4 01.01.2010 31.12.2010 1"
                                                      << "   2/12/ 4"
                                                      << "3 г. 0 мес. 0 дн."
                                                      << "60 %";
    }

    void officialTotalBesideTheParts()
    {
        QFETCH(QStringList, periods);
        QFETCH(QString, typed);
        BoxAnswerer boxes;
        enterAll(periods);
        appendByHand(control<QPlainTextEdit>(m_form, "Memo1"), typed);
        QCOMPARE(edit("EditOfficialYMD")->text(), QString());
        QCOMPARE(edit("EditSickPay")->text(), QString());
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QTEST(control<QLineEdit>(m_form, "EditYMD")->text(), "ymd");
        QTEST(edit("EditOfficialYMD")->text(), "official");
        QTEST(edit("EditSickPay")->text(), "sickPay");
        QVERIFY(child<QLabel>(m_form.get(), "LabelOverlapWarning")->isHidden());
        // Again over the totalled protocol, its result block and error marks included.
        const QString totalled = memoText(control<QPlainTextEdit>(m_form, "Memo1"));
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), totalled);
        QTEST(edit("EditOfficialYMD")->text(), "official");
        QTEST(edit("EditSickPay")->text(), "sickPay");
        QVERIFY(boxes.boxes().empty());
    }

    void newFieldsAtTheOpeningSize()
    {
        QCOMPARE(m_form->size(), QSize(kStartWidth, kStartHeight));
        QWidget *page = control<QTabWidget>(m_form, "TN1")->currentWidget();
        QCOMPARE(page->objectName(), QStringLiteral("TabSheet4"));
        for (const char *name : { "EditEmployee", "EditOfficialYMD", "EditSickPay" }) {
            QLineEdit *field = edit(name);
            QVERIFY2(field->isVisible(), name);
            QVERIFY2(page->rect().contains(QRect(field->mapTo(page, QPoint(0, 0)), field->size())),
                name);
        }
        QCOMPARE(child<QLabel>(m_form.get(), "LabelEmployee")->text(), QStringLiteral("Сотрудник"));
        QVERIFY(!edit("EditEmployee")->isReadOnly());
        for (const char *name : { "EditOfficialYMD", "EditSickPay" }) {
            QVERIFY(edit(name)->isReadOnly());
            QCOMPARE(edit(name)->focusPolicy() & Qt::TabFocus, 0);
        }
        const QString hint = edit("EditSickPay")->toolTip();
        for (const char *part : { "60 %", "80 %", "100 %", "255-ФЗ", "Год за полтора" })
            QVERIFY2(hint.contains(QString::fromUtf8(part)), part);
        QVERIFY(edit("EditOfficialYMD")->toolTip().contains(QStringLiteral("30 дней")));

        // Every control of the protocol stays in its group; the new ones join them.
        const std::pair<const char *, const char *> groups[] = { { "EditDate1", "GroupBox5" },
            { "EditDate2", "GroupBox5" }, { "RadioGroup3", "GroupBox5" },
            { "CheckBox2", "GroupBox5" }, { "BitBtn8", "GroupBox5" }, { "BitBtn9", "GroupBox5" },
            { "EditEmployee", "GroupBox5" }, { "Memo1", "GroupBox6" },
            { "LabelOverlapWarning", "GroupBox7" }, { "EditCDays", "GroupBox7" },
            { "EditYMD", "GroupBox7" }, { "BitBtn10", "GroupBox7" },
            { "EditOfficialYMD", "GroupBox7" }, { "EditSickPay", "GroupBox7" } };
        for (const auto &[name, group] : groups) {
            QWidget *control = child<QWidget>(m_form.get(), name);
            QCOMPARE(control->parentWidget()->objectName(), QString::fromLatin1(group));
            QVERIFY2(control->isHidden()
                    || control->parentWidget()->rect().contains(control->geometry()),
                name);
        }
    }

    void overlapWarningOnThePage()
    {
        BoxAnswerer boxes(QMessageBox::Cancel);
        auto *warning = child<QLabel>(m_form.get(), "LabelOverlapWarning");
        enterAll({ "01.01.2000", "31.12.2000", "+", "1.0", "01.12.2000", "31.01.2001", "+", "1.0",
            "01.01.2001", "28.02.2001", "+", "1.0", "01.01.2001", "31.01.2001", "-", "1.0" });
        QVERIFY(warning->isHidden());
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QVERIFY(!warning->isHidden());
        QCOMPARE(warning->text(),
            QStringLiteral("Периоды 1 и 2 пересекаются: 01.12.2000 - 31.12.2000 (31 дн.); итоги "
                           "считают эти дни дважды. Другие пересечения: «Проверить пересечения "
                           "периодов»."));
        // Counted twice indeed in the protocol's own totals; the official length counts
        // the stretch 01.01.2000-28.02.2001 once (1 year 2 months) less January 2001.
        QCOMPARE(
            control<QLineEdit>(m_form, "EditCDays")->text(), QString::number(366 + 62 + 59 - 31));
        QCOMPARE(edit("EditOfficialYMD")->text(), QStringLiteral("1 г. 1 мес. 0 дн."));
        QVERIFY(boxes.boxes().empty());
        // The full list stays with the check.
        control<QAction>(m_form, "NCheckOverlaps")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].text,
            QStringLiteral("Периоды 1 и 2 пересекаются: 01.12.2000 - 31.12.2000 (31 дн.)\n"
                           "Периоды 2 и 3 пересекаются: 01.01.2001 - 31.01.2001 (31 дн.)"));

        // Cancelled clearing keeps everything; cleared, the official fields go with the
        // protocol while the protocol's own totals keep their texts.
        boxes.clear();
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn10"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QVERIFY(!warning->isHidden());
        QCOMPARE(edit("EditSickPay")->text(), QStringLiteral("60 %"));
        boxes.setAnswer(QMessageBox::Ok);
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn10"), Qt::LeftButton);
        QVERIFY(warning->isHidden());
        QCOMPARE(warning->text(), QString());
        QCOMPARE(edit("EditOfficialYMD")->text(), QString());
        QCOMPARE(edit("EditSickPay")->text(), QString());
        QCOMPARE(
            control<QLineEdit>(m_form, "EditCDays")->text(), QString::number(366 + 62 + 59 - 31));

        // Periods that only touch: no warning.
        enterAll(
            { "01.01.2000", "31.12.2000", "+", "1.0", "01.01.2001", "31.12.2001", "+", "1.0" });
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QVERIFY(warning->isHidden());
        QCOMPARE(edit("EditOfficialYMD")->text(), QStringLiteral("2 г. 0 мес. 0 дн."));
    }

    void employeeTravelsWithTheProtocol()
    {
        BoxAnswerer boxes;
        QLineEdit *employee = edit("EditEmployee");
        QCOMPARE(employee->text(), QString());
        activate();
        typeText(employee, QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(employee->text(), QStringLiteral("Иванов Иван Иванович"));
        QVERIFY(control<QPlainTextEdit>(m_form, "Memo1")
                    ->document()
                    ->isModified()); // the name is worth saving
        enterAll({ "01.01.2001", "31.12.2001", "+", "1.0", "01.01.2002", "30.06.2002", "-", "1.0",
            "01.01.2003", "31.12.2003", "+", "1.5" });
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        const QString text = memoText(control<QPlainTextEdit>(m_form, "Memo1"));
        const QString ymd = control<QLineEdit>(m_form, "EditYMD")->text();
        QCOMPARE(edit("EditOfficialYMD")->text(), QStringLiteral("2 г. 0 мес. 0 дн."));

        // Saved: the name proposes the file's name and stands in its first line.
        const QString path = m_fixture->filePath(QStringLiteral("Стаж Иванов Иван Иванович.txt"));
        answerFileDialogs(path);
        activate();
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_fileProposals, QStringList { QStringLiteral("Стаж Иванов Иван Иванович.txt") });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
            "\xEF\xBB\xBF"
                + (QStringLiteral("Сотрудник: Иванов Иван Иванович\n") + text + u'\n')
                      .toUtf8()
                      .replace("\n", "\r\n"));
        file.close();
        QVERIFY(!control<QPlainTextEdit>(m_form, "Memo1")->document()->isModified());

        // The PDF goes beside it, under the same name, and is titled with it.
        const QString pdf = m_fixture->filePath(QStringLiteral("Стаж Иванов Иван Иванович.pdf"));
        answerFileDialogs(pdf);
        control<QAction>(m_form, "NExportPdf")->trigger();
        QCOMPARE(m_fileProposals, QStringList { pdf });
#ifndef Q_OS_WIN // pdftotext, a Linux tool, cannot open a Windows path under Wine
        const QString printed = pdfText(pdf);
        QVERIFY2(
            printed.startsWith(QStringLiteral("Расчет стажа — Иванов Иван Иванович 05.03.1999")),
            qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("страхового стажа: 2 г. 0 мес. 0 дн.")),
            qPrintable(printed));
#else
        QVERIFY(QFileInfo(pdf).size() > 0);
#endif

        // Cleared with the protocol; another name proposes a file of its own in that folder,
        // the characters a file name cannot hold replaced.
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn10"), Qt::LeftButton);
        QCOMPARE(employee->text(), QString());
        activate();
        typeText(employee, QStringLiteral("Петров: А/Б \"В\""));
        answerFileDialogs(QString());
        control<QAction>(m_form, "NSaveProtocol")->trigger();
        QCOMPARE(m_fileProposals,
            QStringList { m_fixture->filePath(QStringLiteral("Стаж Петров_ А_Б _В_.txt")) });

        // Opened: the same employee, the same protocol, after "Расчет" the same totals.
        boxes.clear();
        answerFileDialogs(path);
        control<QAction>(m_form, "NOpenProtocol")->trigger();
        QVERIFY(boxes.boxes().empty()); // the memo held no period
        QCOMPARE(employee->text(), QStringLiteral("Иванов Иван Иванович"));
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), text);
        QVERIFY(!control<QPlainTextEdit>(m_form, "Memo1")->document()->isModified());
        QCOMPARE(edit("EditOfficialYMD")->text(), QString()); // empty until "Расчет"
        QTest::mouseClick(control<QPushButton>(m_form, "BitBtn9"), Qt::LeftButton);
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), text);
        QCOMPARE(control<QLineEdit>(m_form, "EditYMD")->text(), ymd);
        QCOMPARE(edit("EditOfficialYMD")->text(), QStringLiteral("2 г. 0 мес. 0 дн."));
        QCOMPARE(edit("EditSickPay")->text(), QStringLiteral("60 %"));

        // A file without an employee line leaves no name behind.
        const QString plain = m_fixture->filePath("plain.txt");
        {
            QFile out(plain);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(kHead.toUtf8().replace("\n", "\r\n") + "\r\n");
        }
        answerFileDialogs(plain);
        control<QAction>(m_form, "NOpenProtocol")->trigger();
        QCOMPARE(boxes.boxes().size(), std::size_t(1)); // "Заменить текущий протокол?"
        QCOMPARE(employee->text(), QString());
        QCOMPARE(memoText(control<QPlainTextEdit>(m_form, "Memo1")), kHead);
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
        const QString path = m_fixture->filePath("p.pdf");
        answerFileDialogs(path);
        control<QAction>(m_form, "NExportPdf")->trigger();
        QCOMPARE(m_fileQuestions, std::vector<ProtocolFileKind> { ProtocolFileKind::SavePdf });
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));
        QVERIFY(boxes.boxes().empty());
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
    QString m_fileAnswer;
    std::vector<ProtocolFileKind> m_fileQuestions;
    QStringList m_fileProposals;
};

KALVIX_WINDOW_TEST_MAIN(ServicePageTest)

#include "ServicePageTest.moc"
