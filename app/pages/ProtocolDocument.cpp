#include "ProtocolDocument.h"

#include "Cp1251Codec.h"
#include "PdfFile.h"
#include "ProtocolEmployee.h"
#include "ProtocolFile.h"
#include "ProtocolMemo.h"
#include "ProtocolOfficial.h"
#include "ProtocolOverlaps.h"
#include "RegularFile.h"

#include <QFile>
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
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(blocks.size()));
    for (const QString &block : blocks)
        lines.push_back(block.toStdString()); // UTF-8
    const std::string text = JoinProtocolFileLines(lines);

    return WriteFileAtomically(
        path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

bool ReadProtocolFile(const QString &path, QStringList &blocks)
{
    QByteArray read;
    if (ReadRegularFile(path, read, static_cast<qint64>(kMaxProtocolFileSize))
        != FileReadResult::Read)
        return false;
    const std::string_view bytes(read.constData(), static_cast<std::size_t>(read.size()));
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
    return true;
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
