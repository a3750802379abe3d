#pragma once

// The protocol's memo on the "Стаж" page: a QPlainTextEdit whose lines are the protocol.
//
// The protocol logic works on Windows-1251 lines; this adapter converts with Qt's codec and
// writes back only what a run changed, so that a line the run leaves alone keeps its exact
// QString, characters Windows-1251 cannot carry included. A line is a text block; a final
// empty block (the text ends in a line break) is no line, as in a memo's line list.

#include "Cp1251Codec.h"
#include "PeriodEntry.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QWidget;

namespace kalvix {

// The memo as the page wants it: fixed-pitch font so the columns line up, no wrapping,
// both scroll bars, editable, reached by the mouse but not by Tab. Named "Memo1".
// The memo's font: fixed-pitch, the system's own where it has one.
QFont ProtocolMemoFont();

QPlainTextEdit *CreateProtocolMemo(QWidget *parent = nullptr);
void SetUpProtocolMemo(QPlainTextEdit *memo);

// Every line of the memo, its text blocks, the last one too when it is empty: the memo's
// text is these joined by line breaks.
QStringList ProtocolMemoBlocks(const QPlainTextEdit *memo);
// The memo as a line list: its blocks without a last empty one.
QStringList ProtocolMemoLines(const QPlainTextEdit *memo);
bool ProtocolMemoIsEmpty(const QPlainTextEdit *memo);

// Appends one line after the last, as a line list does, and scrolls it into view.
void AppendProtocolLine(QPlainTextEdit *memo, const QString &line);
// Replaces everything by the head line and the rule line; the undo history goes too.
void WriteProtocolMemoHead(QPlainTextEdit *memo);

// One period through EnterPeriod. When accepted the line is already appended; the caller
// sets FPeriodCount, the two edits' texts and the focus. Otherwise the caller shows
// message in an error box and moves the focus; nothing else changes.
struct ProtocolEntry
{
    bool accepted = false;
    QString message;
    EntryFocus focus = EntryFocus::EditDate1;
    std::int32_t periodCount = 0;
    QString editDate1;
    QString editDate2;
};
ProtocolEntry EnterProtocolPeriod(QPlainTextEdit *memo, const QString &editDate1,
    const QString &editDate2, int radioGroup3Index, bool checkBox2Checked,
    std::int32_t periodCount);

// The totals run on the memo, written back in one edit (one undo step). Returns the texts
// for EditCDays and EditYMD.
struct ProtocolTotalsTexts
{
    QString editCDays;
    QString editYMD;
};
ProtocolTotalsTexts RunProtocolTotals(QPlainTextEdit *memo);

} // namespace kalvix
