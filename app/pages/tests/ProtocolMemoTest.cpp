// The protocol memo: lines the totals leave alone keep their exact QString, changed lines
// come back converted, and the whole run is one edit of the document.

#include "ProtocolMemo.h"
#include "QtTestMain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

using namespace kalvix;

namespace {

const QString kHead = QStringLiteral("|Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней");
const QString kRule = QStringLiteral("|----+-----------+-----------+------+--------+-------------");
const QString kResultRule
    = QStringLiteral("<--------------------------------------------------------->");

QString resultLine(const QString &totals)
{
    return QStringLiteral("                          РЕЗУЛЬТАТ :> ") + totals;
}

// The whole document, every block (a final empty one too) ending a line with '\n'
// between; toRawText() would give U+2029 there.
QString memoText(const QPlainTextEdit *memo)
{
    QStringList blocks;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        blocks.push_back(block.text());
    return blocks.join(u'\n');
}

} // namespace

class ProtocolMemoTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_memo.reset(CreateProtocolMemo());
        m_memo->resize(600, 300);
        m_memo->show();
    }
    void cleanup() { m_memo.reset(); }

    void setUpForColumns()
    {
        QCOMPARE(m_memo->objectName(), QStringLiteral("Memo1"));
        // The system's fixed-pitch font, wherever that is fixed-pitch.
        QCOMPARE(m_memo->font(), ProtocolMemoFont());
        if (QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch())
            QCOMPARE(m_memo->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // What the columns need: every character of the protocol takes the same width.
        const QFontMetricsF metrics(m_memo->font());
        const QString sample = kHead + QStringLiteral("РЕЗУЛЬТАТ<->0123456789:=()+-. Error");
        for (const QChar c : sample)
            QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(u' '));
        QCOMPARE(m_memo->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(m_memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(m_memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QVERIFY(!m_memo->isReadOnly());
        QCOMPARE(m_memo->focusPolicy(), Qt::ClickFocus);
        QVERIFY(ProtocolMemoIsEmpty(m_memo.get()));
    }

    void conversionRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("back");
        QTest::newRow("cyrillic") << QStringLiteral("Яё Ўў") << QByteArray("\xdf\xb8 \xa1\xa2")
                                  << QStringLiteral("Яё Ўў");
        QTest::newRow("no-break space and euro")
            << QStringLiteral("a\u00a0€") << QByteArray("a\xa0\x88") << QStringLiteral("a\u00a0€");
        QTest::newRow("outside the code page becomes the substitute") << QStringLiteral(
            "x☺😀y") << QByteArray("x\x1a\x1ay") << QStringLiteral("x\u001a\u001ay");
    }
    void conversionRoundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, back);
        const std::string converted = Cp1251FromQString(text);
        QCOMPARE(QByteArray(converted.data(), qsizetype(converted.size())), bytes);
        QCOMPARE(QStringFromCp1251(converted), back);
    }

    void workedProtocolThroughTheMemo()
    {
        WriteProtocolMemoHead(m_memo.get());
        AppendProtocolLine(m_memo.get(), QStringLiteral("    1  01.09.1995  31.08.1998   +1.5:>"));
        AppendProtocolLine(m_memo.get(), QStringLiteral("    2  01.09.1998  15.02.2000   +1.0:>"));
        AppendProtocolLine(m_memo.get(), QStringLiteral("    3  01.03.1999  10.03.1999   -1.0:>"));
        const ProtocolTotalsTexts texts = RunProtocolTotals(m_memo.get());
        const QStringList expected = {
            kHead,
            kRule,
            QStringLiteral(
                "    1  01.09.1995  31.08.1998   +1.5:>   1644     4/ 6/ 2 :=(3/0/1 + 1/6/1)"),
            QStringLiteral("    2  01.09.1998  15.02.2000   +1.0:>    533     1/ 5/15"),
            QStringLiteral("    3  01.03.1999  10.03.1999   -1.0:>    -10     0/ 0/10"),
            kResultRule,
            resultLine(QStringLiteral("  2167     5/11/ 7")),
        };
        QCOMPARE(ProtocolMemoLines(m_memo.get()), expected);
        QCOMPARE(texts.editCDays, QStringLiteral("2167"));
        QCOMPARE(texts.editYMD, QStringLiteral("   5/11/ 7"));

        RunProtocolTotals(m_memo.get());
        QCOMPARE(ProtocolMemoLines(m_memo.get()), expected);
    }

    // The heart of the adapter: text the run does not rewrite is never passed through the
    // 8-bit code page, so nothing of it can be lost.
    void untouchedLinesKeepTheirExactText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("remark with emoji and a dingbat")
            << QStringLiteral("Примечание ☺ 😀 — стаж «северный»");
        QTest::newRow("remark with a no-break space") << QStringLiteral("итого\u00a0без отпуска");
        QTest::newRow("remark with a Chinese word") << QStringLiteral("  注意 1 01.01.2000");
        QTest::newRow("empty line") << QString();
    }
    void untouchedLinesKeepTheirExactText()
    {
        QFETCH(QString, line);
        m_memo->setPlainText(
            kHead + u'\n' + line + u'\n' + QStringLiteral("1 01.01.2000 31.12.2000 1"));
        const auto texts = RunProtocolTotals(m_memo.get());
        const QStringList lines = ProtocolMemoLines(m_memo.get());
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], kHead);
        QCOMPARE(lines[1], line);
        QCOMPARE(
            lines[2], QStringLiteral("    1  01.01.2000  31.12.2000      1:>    366     1/ 0/ 1"));
        QCOMPARE(lines[4], resultLine(QStringLiteral("   366     1/ 0/ 1")));
        QCOMPARE(texts.editCDays, QStringLiteral("366"));
    }

    void errorMarkKeepsTheTextBeforeTheMarker_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("characters outside the code page before the marker")
            << QStringLiteral("Отпуск ☺ 😀 :> 12 дней") << QStringLiteral("Отпуск ☺ 😀 :>  Error");
        QTest::newRow("faulty period with a remark behind")
            << QStringLiteral("    1  01.04.2000  31.04.2000   +1.0:> ✓ проверено")
            << QStringLiteral("    1  01.04.2000  31.04.2000   +1.0:>  Error");
        // 300 characters of two UTF-16 units each: 255 characters go, 45 stay.
        QTest::newRow("cut counts characters, not UTF-16 units")
            << QStringLiteral("😀:>") + QStringLiteral("😀").repeated(300)
            << QStringLiteral("😀:>") + QStringLiteral("😀").repeated(45) + QStringLiteral("  Error");
        QTest::newRow("long tail of code page characters") << QStringLiteral("ж:>")
                + QStringLiteral("я").repeated(256) << QStringLiteral("ж:>я  Error");
    }
    void errorMarkKeepsTheTextBeforeTheMarker()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        m_memo->setPlainText(line);
        RunProtocolTotals(m_memo.get());
        const QStringList lines = ProtocolMemoLines(m_memo.get());
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], expected);
    }

    void resultBlockRemovedWhereverItStands()
    {
        m_memo->setPlainText(QStringList {
            kResultRule,
            QStringLiteral("☺ результат ☺"),
            kHead,
            QStringLiteral("    1  01.01.2000  01.01.2000   +1.0:>      9     9/ 9/ 9"),
            resultLine(QStringLiteral("    9     9/ 9/ 9")),
            QStringLiteral("remark ☺"),
        }
                                 .join(u'\n'));
        RunProtocolTotals(m_memo.get());
        const QStringList expected = {
            kHead,
            QStringLiteral("    1  01.01.2000  01.01.2000   +1.0:>      1     0/ 0/ 1"),
            QStringLiteral("remark ☺"),
            kResultRule,
            resultLine(QStringLiteral("     1     0/ 0/ 1")),
        };
        QCOMPARE(ProtocolMemoLines(m_memo.get()), expected);
    }

    void totalsBringTheResultIntoView()
    {
        WriteProtocolMemoHead(m_memo.get());
        for (int i = 1; i <= 60; ++i)
            AppendProtocolLine(
                m_memo.get(), QStringLiteral("%1  01.01.2000  01.01.2000   +1.0:>").arg(i, 5));
        // The user scrolled back to the head before asking for the totals.
        m_memo->setTextCursor(QTextCursor(m_memo->document()));
        m_memo->ensureCursorVisible();
        RunProtocolTotals(m_memo.get());
        const QRect view = m_memo->viewport()->rect();
        const QTextDocument *doc = m_memo->document();
        for (const int fromEnd : { 1, 2 }) {
            QTextCursor line(doc->findBlockByNumber(doc->blockCount() - fromEnd));
            QVERIFY(view.contains(m_memo->cursorRect(line)));
            line.movePosition(QTextCursor::EndOfBlock);
            QVERIFY(view.top() <= m_memo->cursorRect(line).top());
            QVERIFY(m_memo->cursorRect(line).bottom() <= view.bottom());
        }
        QVERIFY(m_memo->textCursor().block().text().startsWith(resultLine(QString())));
    }

    void wholeRunIsOneUndoStep()
    {
        const QString before = QStringList {
            kHead,
            kRule,
            QStringLiteral("    1  01.09.1995  31.08.1998   +1.5:>"),
            kResultRule,
            QStringLiteral("bad ☺:> x"),
            QStringLiteral("    2  01.09.1998  15.02.2000   +1.0:>"),
            resultLine(QStringLiteral("old")),
        }.join(u'\n');
        m_memo->setPlainText(before);
        QTextDocument *doc = m_memo->document();
        QSignalSpy changes(doc, &QTextDocument::contentsChange);
        RunProtocolTotals(m_memo.get());
        QCOMPARE(changes.count(), 1);
        doc->undo();
        QVERIFY(!doc->isUndoAvailable());
        QCOMPARE(memoText(m_memo.get()), before);
    }

    void finalLineBreakStaysLast()
    {
        m_memo->setPlainText(kHead + u'\n' + QStringLiteral("1 01.01.2000 01.01.2000 1") + u'\n');
        RunProtocolTotals(m_memo.get());
        QCOMPARE(memoText(m_memo.get()),
            QStringList(
                { kHead,
                    QStringLiteral("    1  01.01.2000  01.01.2000      1:>      1     0/ 0/ 1"),
                    kResultRule, resultLine(QStringLiteral("     1     0/ 0/ 1")), QString() })
                .join(u'\n'));
    }

    void emptyMemoGetsNoBlock()
    {
        const ProtocolTotalsTexts texts = RunProtocolTotals(m_memo.get());
        QVERIFY(m_memo->document()->isEmpty());
        QCOMPARE(texts.editCDays, QStringLiteral("0"));
        QCOMPARE(texts.editYMD, QStringLiteral("   0/ 0/ 0"));
    }

    void headOnlyMemoGetsZeroBlock()
    {
        WriteProtocolMemoHead(m_memo.get());
        QCOMPARE(ProtocolMemoLines(m_memo.get()), QStringList({ kHead, kRule }));
        const ProtocolTotalsTexts texts = RunProtocolTotals(m_memo.get());
        QCOMPARE(ProtocolMemoLines(m_memo.get()),
            QStringList(
                { kHead, kRule, kResultRule, resultLine(QStringLiteral("     0     0/ 0/ 0")) }));
        QCOMPARE(texts.editCDays, QStringLiteral("0"));
    }

    void headReplacesEverything()
    {
        m_memo->setPlainText(QStringLiteral("old\nlines\n"));
        WriteProtocolMemoHead(m_memo.get());
        QCOMPARE(memoText(m_memo.get()), kHead + u'\n' + kRule);
        QCOMPARE(kHead.size(), 59);
    }

    void appendLineAsALineList_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty memo") << QString() << QStringLiteral("new");
        QTest::newRow("after a line") << QStringLiteral("a") << QStringLiteral("a\nnew");
        QTest::newRow("after a final line break")
            << QStringLiteral("a\n") << QStringLiteral("a\nnew\n");
        QTest::newRow("after an empty line")
            << QStringLiteral("a\n\n") << QStringLiteral("a\n\nnew\n");
    }
    void appendLineAsALineList()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        m_memo->setPlainText(before);
        AppendProtocolLine(m_memo.get(), QStringLiteral("new"));
        QCOMPARE(memoText(m_memo.get()), after);
        QCOMPARE(m_memo->textCursor().block().text(), QStringLiteral("new"));
    }

    void appendedLineScrollsIntoView()
    {
        WriteProtocolMemoHead(m_memo.get());
        for (int i = 0; i < 200; ++i)
            AppendProtocolLine(m_memo.get(), QString::number(i));
        // What the user sees: the memo has scrolled, and the new line lies inside it.
        QVERIFY(m_memo->verticalScrollBar()->maximum() > 0);
        QCOMPARE(m_memo->textCursor().block().text(), QStringLiteral("199"));
        QVERIFY(m_memo->viewport()->rect().contains(m_memo->cursorRect()));
        QTextCursor first(m_memo->document()->firstBlock());
        QVERIFY(!m_memo->viewport()->rect().intersects(m_memo->cursorRect(first)));
    }

    void entryAppendsItsLine()
    {
        WriteProtocolMemoHead(m_memo.get());
        const ProtocolEntry entry = EnterProtocolPeriod(
            m_memo.get(), QStringLiteral(" 01.09.1995 "), QStringLiteral("31.08.1998"), 0, true, 0);
        QVERIFY(entry.accepted);
        QVERIFY(entry.message.isEmpty());
        QCOMPARE(entry.periodCount, 1);
        QCOMPARE(entry.editDate1, QStringLiteral("01.09.1998"));
        QCOMPARE(entry.editDate2, QString());
        QCOMPARE(entry.focus, EntryFocus::EditDate1);
        QCOMPARE(ProtocolMemoLines(m_memo.get()),
            QStringList(
                { kHead, kRule, QStringLiteral("    1  01.09.1995  31.08.1998   +1.5:>") }));
    }

    void entryRefusals_data()
    {
        QTest::addColumn<QString>("date1");
        QTest::addColumn<QString>("date2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("bad start quoted as typed, outside the code page too")
            << QStringLiteral("  1☺.01.2000😀 ") << QStringLiteral("31.01.2000")
            << QStringLiteral("Бестолочь! Это=\"1☺.01.2000😀\" НЕ корректная Дата !")
            << int(EntryFocus::EditDate1);
        QTest::newRow("bad end") << QStringLiteral("01.01.2000") << QStringLiteral("31.02.2000")
                                 << QStringLiteral(
                                        "Бестолочь! Это=\"31.02.2000\" НЕ корректная Дата !")
                                 << int(EntryFocus::EditDate2);
        QTest::newRow("reversed")
            << QStringLiteral("02.01.2000") << QStringLiteral("01.01.2000")
            << QStringLiteral("Бестолочь! Вероятно перепутаны Начальная и Конечная Даты !!!")
            << int(EntryFocus::EditDate1);
    }
    void entryRefusals()
    {
        QFETCH(QString, date1);
        QFETCH(QString, date2);
        QFETCH(QString, message);
        QFETCH(int, focus);
        WriteProtocolMemoHead(m_memo.get());
        const ProtocolEntry entry = EnterProtocolPeriod(m_memo.get(), date1, date2, 0, false, 7);
        QVERIFY(!entry.accepted);
        QCOMPARE(entry.message, message);
        QCOMPARE(int(entry.focus), focus);
        QCOMPARE(entry.periodCount, 7);
        QCOMPARE(ProtocolMemoLines(m_memo.get()), QStringList({ kHead, kRule }));
    }

    // A separator the code page lacks is still a separator: such dates are entered.
    void separatorsOutsideTheCodePage()
    {
        const ProtocolEntry entry = EnterProtocolPeriod(
            m_memo.get(), QStringLiteral("01☺01☺2000"), QStringLiteral("02😀01😀2000"), 0, false, 0);
        QVERIFY(entry.accepted);
        QCOMPARE(ProtocolMemoLines(m_memo.get()),
            QStringList({ QStringLiteral("    1  01.01.2000  02.01.2000   +1.0:>") }));
    }

private:
    std::unique_ptr<QPlainTextEdit> m_memo;
};

KALVIX_TEST_MAIN(QApplication, ProtocolMemoTest)
#include "ProtocolMemoTest.moc"
