#include "ProtocolDocument.h"

#include "Cp1251Codec.h"
#include "PdfFile.h"
#include "ProtocolEmployee.h"
#include "ProtocolFile.h"
#include "ProtocolMemo.h"
#include "ProtocolOfficial.h"
#include "ProtocolOverlaps.h"
#include "RecoveryFileKind.h"
#include "RegularFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace kalvix {

namespace {

// The print size of the protocol's font, and the smallest it is made to fit a long line.
constexpr qreal kPrintPointSize = 10;
constexpr qreal kSmallestPointSize = 5;
// QTextDocument::print keeps 2 cm free on each side of the page's paint area.
constexpr qreal kPrintBodyMarginPoints = 2 / 2.54 * 72;

} // namespace

void SetProtocolMemoBlocks(QPlainTextEdit *memo, const QStringList &blocks)
{
    memo->setPlainText(blocks.join(u'\n'));
}

std::vector<std::string> ProtocolMemoCp1251Lines(const QPlainTextEdit *memo)
{
    Cp1251Codec codec;
    const QStringList lines = ProtocolMemoLines(memo);
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString &line : lines)
        out.push_back(codec.encode(line));
    return out;
}

bool WriteProtocolFile(const QString &path, const QStringList &blocks)
{
    // The atomic writer would put a file in place of a pipe or a device.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return false;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(blocks.size()));
    for (const QString &block : blocks)
        lines.push_back(block.toStdString()); // UTF-8
    const std::string text = JoinProtocolFileLines(lines);

    return WriteFileAtomically(
        path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

ProtocolReadResult ReadProtocolFile(
    const QString &path, QStringList &blocks, ProtocolFileOrigin origin)
{
    QByteArray read;
    FileRefusal why = FileRefusal::None;
    switch (ReadRegularFile(path, read, static_cast<qint64>(kMaxProtocolFileSize), &why)) {
    case FileReadResult::Read:
        break;
    case FileReadResult::Missing:
        return ProtocolReadResult::Missing;
    case FileReadResult::Refused:
        switch (why) {
        case FileRefusal::NotRegular:
            return ProtocolReadResult::NotRegular;
        case FileRefusal::TooLarge:
            return ProtocolReadResult::TooLarge;
        case FileRefusal::NoPermission:
            return ProtocolReadResult::NoPermission;
        case FileRefusal::None:
        case FileRefusal::ReadFailed:
        case FileRefusal::Link: // only where links are refused, which a protocol is not
            break;
        }
        return ProtocolReadResult::ReadFailed;
    }
    const std::string_view bytes(read.constData(), static_cast<std::size_t>(read.size()));
    switch (CheckProtocolFileText(bytes)) {
    case ProtocolFileText::Text:
        break;
    case ProtocolFileText::Utf16:
        return ProtocolReadResult::Utf16;
    case ProtocolFileText::NulBytes:
        return ProtocolReadResult::NulBytes;
    }
    switch (origin == ProtocolFileOrigin::OwnRecovery ? ProtocolFileShape::Fits
                                                      : CheckProtocolFileShape(bytes)) {
    case ProtocolFileShape::Fits:
        break;
    case ProtocolFileShape::TooManyLines:
        return ProtocolReadResult::TooManyLines;
    case ProtocolFileShape::LineTooLong:
        return ProtocolReadResult::LineTooLong;
    }
    const ProtocolEncoding encoding = DetectProtocolEncoding(bytes);
    const std::vector<std::string> lines = SplitProtocolFileText(bytes, encoding);
    QStringList decoded;
    decoded.reserve(static_cast<qsizetype>(lines.size()));
    if (encoding == ProtocolEncoding::Utf8) {
        for (const std::string &line : lines)
            decoded.push_back(QString::fromStdString(line));
    } else {
        Cp1251Codec codec;
        for (const std::string &line : lines)
            decoded.push_back(codec.decode(line));
    }
    blocks = std::move(decoded);
    return ProtocolReadResult::Read;
}

ProtocolReadResult ProtocolBlocksFitAFile(const QStringList &blocks)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(blocks.size()));
    for (const QString &block : blocks)
        lines.push_back(block.toStdString()); // UTF-8, as the file holds it
    switch (CheckProtocolLinesShape(lines)) {
    case ProtocolFileShape::Fits:
        break;
    case ProtocolFileShape::TooManyLines:
        return ProtocolReadResult::TooManyLines;
    case ProtocolFileShape::LineTooLong:
        return ProtocolReadResult::LineTooLong;
    }
    return ProtocolReadResult::Read;
}

QString ProtocolReadMessage(const QString &path, ProtocolReadResult result)
{
    QString why;
    switch (result) {
    case ProtocolReadResult::Utf16:
        return QStringLiteral("Файл %1 не является протоколом: это текст в кодировке UTF-16, "
                              "а протокол хранится в UTF-8 или Windows-1251.")
            .arg(DisplayPath(path));
    case ProtocolReadResult::NulBytes:
        return QStringLiteral("Файл %1 не является протоколом: в нём есть нулевые байты, "
                              "это не текст.")
            .arg(DisplayPath(path));
    case ProtocolReadResult::Read:
    case ProtocolReadResult::ReadFailed:
        why = QStringLiteral("ошибка чтения");
        break;
    case ProtocolReadResult::Missing:
        why = QStringLiteral("файл не найден");
        break;
    case ProtocolReadResult::NotRegular:
        why = QStringLiteral("это не обычный файл");
        break;
    case ProtocolReadResult::TooLarge:
        why = QStringLiteral("файл больше 16 МБ");
        break;
    case ProtocolReadResult::TooManyLines:
        why = QStringLiteral("в нём больше 100 000 строк");
        break;
    case ProtocolReadResult::LineTooLong:
        why = QStringLiteral("в нём есть строка длиннее 64 КБ");
        break;
    case ProtocolReadResult::NoPermission:
        why = QStringLiteral("нет прав на чтение");
        break;
    }
    return QStringLiteral("Не удалось открыть файл %1: %2.").arg(DisplayPath(path), why);
}

namespace {

const RecoveryFileKind &protocolFiles()
{
    static const RecoveryFileKind files(QStringLiteral("protocol"));
    return files;
}

} // namespace

QString RecoveryFilePath(const QString &folder, const QDateTime &time)
{
    return protocolFiles().pathFor(folder, time);
}

QDateTime RecoveryFileTime(const QString &fileName)
{
    return protocolFiles().timeOf(fileName);
}

QStringList RecoveryFiles(const QString &folder)
{
    return protocolFiles().in(folder);
}

void SetUpProtocolPage(QPagedPaintDevice *device)
{
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

void PaintProtocol(QPagedPaintDevice *device, const QStringList &lines, const QFont &memoFont,
    const QString &dateText, const QString &employee)
{
    QFont font = memoFont;
    font.setPointSizeF(kPrintPointSize);
    // Columns must stay under their titles, so a line is never wrapped if a smaller font
    // lets it fit: the longest line, measured on the device, decides the size.
    const qreal available
        = device->pageLayout().paintRect(QPageLayout::Point).width() - 2 * kPrintBodyMarginPoints;
    const QFontMetricsF metrics(font, device);
    qreal widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const qreal widestPoints = widest * 72 / device->logicalDpiX();
    // A little slack for rounding in the layout.
    const qreal fitting = available * 0.97;
    if (widestPoints > fitting)
        font.setPointSizeF(std::max(kSmallestPointSize, kPrintPointSize * fitting / widestPoints));

    QTextDocument document;
    document.setDefaultFont(font);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);

    QTextCursor cursor(&document);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(font.pointSizeF() * 1.4);
    QTextCharFormat plain;
    plain.setFont(font);
    cursor.insertText(ProtocolTitle(employee), title);
    cursor.insertBlock();
    cursor.insertText(dateText, plain);
    cursor.insertBlock();
    for (const QString &line : lines) {
        cursor.insertBlock();
        cursor.insertText(line, plain);
    }
    // Sentences, not columns: they wrap at the page's width and set no font size.
    for (const QString &line : ProtocolClosingLines(OfficialTextsOf(lines), dateText)) {
        cursor.insertBlock();
        cursor.insertText(line, plain);
    }
    // Without a page size of its own the document is laid out on the device's pages and
    // each page gets its number.
    document.print(device);
}

bool WriteProtocolPdf(const QString &path, const QStringList &lines, const QFont &memoFont,
    const QString &dateText, const QString &employee)
{
    return WritePdfFile(path, ProtocolTitle(employee), [&](QPdfWriter &writer) {
        SetUpProtocolPage(&writer);
        PaintProtocol(&writer, lines, memoFont, dateText, employee);
    });
}

QString ProtocolOverlapReport(const QPlainTextEdit *memo)
{
    const std::vector<std::string> lines = ProtocolMemoCp1251Lines(memo);
    return QStringFromCp1251(OverlapReport(FindPeriodOverlaps(lines)));
}

} // namespace kalvix
