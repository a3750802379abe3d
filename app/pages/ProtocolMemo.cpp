#include "ProtocolMemo.h"

#include "Cp1251Codec.h"
#include "Error.h"
#include "ProtocolTotals.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace kalvix {

namespace {

// A memo line in Windows-1251, and where each byte's character starts in the QString
// (one entry per byte and one for the end), kept only when that is not simply the byte's
// own index.
struct EncodedLine
{
    std::string bytes;
    std::vector<qsizetype> starts;

    qsizetype qstringIndex(std::size_t byteIndex) const
    {
        return starts.empty() ? static_cast<qsizetype>(byteIndex) : starts[byteIndex];
    }
};

EncodedLine encodeLine(Cp1251Codec &codec, const QString &line)
{
    EncodedLine out;
    bool lossless = false;
    out.bytes = codec.encode(line, &lossless);
    if (lossless)
        return out;
    // Rare: a character outside Windows-1251. Convert character by character, so that
    // every byte stands for exactly one character (a surrogate pair being one).
    out.bytes.clear();
    out.starts.reserve(static_cast<std::size_t>(line.size()) + 1);
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype width
            = line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2
                                                                                               : 1;
        const std::string one = codec.encode(QStringView(line).mid(i, width));
        out.starts.push_back(i);
        out.bytes.push_back(one.size() == 1 ? one.front() : kCp1251Substitute);
        i += width;
    }
    out.starts.push_back(line.size());
    return out;
}

QString trimmedOfBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

bool endsInEmptyBlock(const QTextDocument *doc)
{
    return doc->blockCount() > 1 && doc->lastBlock().text().isEmpty();
}

} // namespace

QPlainTextEdit *CreateProtocolMemo(QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    SetUpProtocolMemo(memo);
    return memo;
}

QFont ProtocolMemoFont()
{
    // The system's fixed-pitch font; where that is not fixed-pitch after all (Qt's offscreen
    // platform on Windows names its proportional default, a Windows under Wine may lack
    // Courier New), the first fixed-pitch one of those every Windows and every Linux
    // desktop has, so that the protocol's columns always line up.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch())
        return font;
    for (const QString &family : { QStringLiteral("Courier New"), QStringLiteral("Consolas"),
             QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"),
             QStringLiteral("Liberation Mono") }) {
        QFont candidate = font;
        candidate.setFamilies({ family });
        candidate.setStyleHint(QFont::TypeWriter);
        candidate.setFixedPitch(true);
        if (QFontInfo(candidate).fixedPitch())
            return candidate;
    }
    return font;
}

void SetUpProtocolMemo(QPlainTextEdit *memo)
{
    memo->setFont(ProtocolMemoFont());
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setWordWrapMode(QTextOption::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setReadOnly(false);
    memo->setFocusPolicy(Qt::ClickFocus);
}

QStringList ProtocolMemoBlocks(const QPlainTextEdit *memo)
{
    // Block texts, not toPlainText(): that one turns no-break spaces into blanks.
    const QTextDocument *doc = memo->document();
    QStringList blocks;
    blocks.reserve(doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        blocks.push_back(block.text());
    return blocks;
}

QStringList ProtocolMemoLines(const QPlainTextEdit *memo)
{
    QStringList lines = ProtocolMemoBlocks(memo);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

bool ProtocolMemoIsEmpty(const QPlainTextEdit *memo)
{
    return memo->document()->isEmpty();
}

void AppendProtocolLine(QPlainTextEdit *memo, const QString &line)
{
    QTextDocument *doc = memo->document();
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    if (doc->isEmpty())
        cursor.insertText(line);
    else if (endsInEmptyBlock(doc)) // a final line break ends the last line: keep it last
        cursor.insertText(line + u'\n');
    else
        cursor.insertText(u'\n' + line);
    if (endsInEmptyBlock(doc))
        cursor.movePosition(QTextCursor::PreviousCharacter);
    memo->setTextCursor(cursor);
    memo->ensureCursorVisible();
}

void WriteProtocolMemoHead(QPlainTextEdit *memo)
{
    Cp1251Codec codec;
    memo->setPlainText(codec.decode(ProtocolHeadLine()) + u'\n' + codec.decode(ProtocolRuleLine()));
}

ProtocolEntry EnterProtocolPeriod(QPlainTextEdit *memo, const QString &editDate1,
    const QString &editDate2, int radioGroup3Index, bool checkBox2Checked, std::int32_t periodCount)
{
    Cp1251Codec codec;
    const PeriodEntry entry = EnterPeriod(codec.encode(editDate1), codec.encode(editDate2),
        radioGroup3Index, checkBox2Checked, periodCount);
    ProtocolEntry out;
    out.focus = entry.focus;
    out.periodCount = entry.periodCount;
    switch (entry.outcome) {
    case EntryOutcome::Entered:
        AppendProtocolLine(memo, codec.decode(entry.line));
        out.accepted = true;
        out.editDate1 = codec.decode(entry.editDate1);
        out.editDate2 = codec.decode(entry.editDate2);
        break;
    case EntryOutcome::BadStartDate:
    case EntryOutcome::BadEndDate: {
        // Quote the text as typed, not its Windows-1251 form, which may have lost characters.
        const QString &typed = entry.outcome == EntryOutcome::BadStartDate ? editDate1 : editDate2;
        out.message = codec.decode(InvalidDatePrefix()) + trimmedOfBlanks(typed)
            + codec.decode(InvalidDateSuffix());
        break;
    }
    case EntryOutcome::DatesReversed:
        out.message = codec.decode(entry.message);
        break;
    }
    return out;
}

ProtocolTotalsTexts RunProtocolTotals(QPlainTextEdit *memo)
{
    QTextDocument *doc = memo->document();
    const QStringList lines = ProtocolMemoLines(memo);
    const auto count = static_cast<std::size_t>(lines.size());
    Cp1251Codec codec;

    std::vector<EncodedLine> encoded;
    std::vector<std::string> bytes;
    encoded.reserve(count);
    bytes.reserve(count);
    for (const QString &line : lines) {
        encoded.push_back(encodeLine(codec, line));
        bytes.push_back(encoded.back().bytes);
    }
    const TotalsRun run = RunTotals(bytes);

    // What becomes of each memo line; a line no output line names was a result line.
    enum class Fate { Removed, Kept, Replaced };
    std::vector<Fate> fate(count, Fate::Removed);
    std::vector<QString> replacement(count);
    QStringList appended;
    for (const TotalsLine &out : run.lines) {
        switch (out.kind) {
        case TotalsLine::Kind::Kept:
            fate[out.source] = Fate::Kept;
            break;
        case TotalsLine::Kind::Rebuilt:
            fate[out.source] = Fate::Replaced;
            replacement[out.source] = codec.decode(out.text);
            break;
        case TotalsLine::Kind::ErrorMarked: {
            // Built from the memo's own text, so the part before the mark keeps every
            // character it had.
            const QString &original = lines[static_cast<qsizetype>(out.source)];
            const EncodedLine &line = encoded[out.source];
            fate[out.source] = Fate::Replaced;
            replacement[out.source] = original.left(line.qstringIndex(out.keepEnd))
                + original.mid(line.qstringIndex(out.resumeAt)) + codec.decode(kErrorMark);
            break;
        }
        case TotalsLine::Kind::ResultBlock:
            appended.push_back(codec.decode(out.text));
            break;
        }
    }

    // One edit block: one undo step and one layout update for the whole run. The result
    // block goes in first and the memo lines are then edited from the last to the first,
    // so every block still to be edited keeps its number, and each removed line has a
    // following block whose start ends the selection.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    if (!appended.isEmpty()) {
        cursor.movePosition(QTextCursor::End);
        if (endsInEmptyBlock(doc))
            cursor.insertText(appended.join(u'\n') + u'\n');
        else
            cursor.insertText(u'\n' + appended.join(u'\n'));
    }
    for (std::size_t i = count; i-- > 0;) {
        if (fate[i] == Fate::Kept)
            continue;
        const QTextBlock block = doc->findBlockByNumber(static_cast<int>(i));
        cursor.setPosition(block.position());
        if (fate[i] == Fate::Replaced) {
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.insertText(replacement[i]);
        } else {
            cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    cursor.endEditBlock();

    // The user pressed the button to see the result: bring the block into view, its rule
    // first and then its result line, so both show when the memo has room for two lines.
    if (!appended.isEmpty()) {
        const int resultBlocks = static_cast<int>(appended.size());
        QTextCursor view(doc->findBlockByNumber(
            doc->blockCount() - resultBlocks - (endsInEmptyBlock(doc) ? 1 : 0)));
        memo->setTextCursor(view);
        memo->ensureCursorVisible();
        view.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, resultBlocks - 1);
        memo->setTextCursor(view);
        memo->ensureCursorVisible();
    }

    return { codec.decode(run.totalDaysText), codec.decode(run.yearsMonthsDaysText) };
}

} // namespace kalvix
