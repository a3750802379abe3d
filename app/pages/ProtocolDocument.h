#pragma once

// The protocol as a document of its own: a text file saved and opened, a printed page and
// a PDF, and the check for overlapping periods, all on the page's memo.
//
// The file format and the reading of the periods live in service/ (ProtocolFile,
// ProtocolOverlaps); this part moves the memo's lines to and from files and paint devices.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QDate;
class QDateTime;
class QFont;
class QPagedPaintDevice;
class QPlainTextEdit;

namespace kalvix {

// Puts these lines in place of everything the memo held; the undo history goes too.
void SetProtocolMemoBlocks(QPlainTextEdit *memo, const QStringList &blocks);
// The memo's lines in Windows-1251, for reading periods from them.
std::vector<std::string> ProtocolMemoCp1251Lines(const QPlainTextEdit *memo);

// Writes the lines as UTF-8 with CR LF line ends; the old file stays whole unless the new
// one was written completely. False on any failure; something at path that is no regular
// file is never replaced.
bool WriteProtocolFile(const QString &path, const QStringList &blocks);

enum class ProtocolReadResult {
    Read,
    Missing,
    NotRegular,
    TooLarge, // more than 16 MiB
    TooManyLines, // more than 100,000 lines
    LineTooLong, // a line of more than 64 KiB
    NoPermission,
    ReadFailed,
    Utf16, // UTF-16 text: no protocol
    NulBytes, // no text: no protocol
};

// Reads a protocol file: a regular file (links followed) of at most 16 MiB, 100,000 lines
// and 64 KiB a line, UTF-8 or else Windows-1251; no UTF-16 and no NUL bytes. Never opens anything
// that could block, such as a named pipe; a file beyond the limits is refused before its lines are
// made. blocks is untouched unless the result is Read.
// A recovery file is the program's own copy of a memo that held all its lines already (a
// logout does not wait for a person to cut a protocol beyond the limits), so it is read
// without the limits of lines: what the program recovered always opens. The size limit
// holds for it too.
enum class ProtocolFileOrigin { Chosen, OwnRecovery };
ProtocolReadResult ReadProtocolFile(const QString &path, QStringList &blocks,
    ProtocolFileOrigin origin = ProtocolFileOrigin::Chosen);

// Whether the file these lines make would open again: Read when it would, or what is beyond the
// limits.
ProtocolReadResult ProtocolBlocksFitAFile(const QStringList &blocks);

// The "Error" box's texts for a protocol file that could not be opened or saved (a text
// file or a PDF): the path and the reason, in the program's language.
QString ProtocolReadMessage(const QString &path, ProtocolReadResult result);

// A protocol that was unsaved when a signal closed the program is kept in a recovery file
// of the user's own, "Kalvix-protocol-20261220-153012.txt" (local date and time of the
// close), written as a protocol file is; the next start offers it back.
// Its path in folder: named by the time, or by the next second free within a minute.
QString RecoveryFilePath(const QString &folder, const QDateTime &time);
// The time in a recovery file's name; invalid for any other name.
QDateTime RecoveryFileTime(const QString &fileName);
// The recovery files in folder (full paths), newest first.
QStringList RecoveryFiles(const QString &folder);

// A4, upright, 10 mm margins: what the protocol is printed on unless the user changes it.
void SetUpProtocolPage(QPagedPaintDevice *device);

// Paints the protocol onto the device's pages: the title (ProtocolTitle: "Расчет стажа",
// with the employee's name when there is one), the date of printing, then every line in
// the memo's fixed-pitch font, with page numbers, and under them the official length of
// service of these lines, the sick-pay percentage and a line to sign (ProtocolClosingLines).
// The font is made smaller until the longest protocol line fits the page's width (down to
// 5 points); a line still longer is wrapped, never cut, and so are the closing sentences.
void PaintProtocol(QPagedPaintDevice *device, const QStringList &lines, const QFont &memoFont,
    const QString &dateText, const QString &employee = QString());

// The same document as a PDF file, written whole or not at all. False on any failure.
bool WriteProtocolPdf(const QString &path, const QStringList &lines, const QFont &memoFont,
    const QString &dateText, const QString &employee = QString());

// The text of the overlap check's "Information" box for the memo's lines.
QString ProtocolOverlapReport(const QPlainTextEdit *memo);

} // namespace kalvix
