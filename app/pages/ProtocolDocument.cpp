#include "ProtocolDocument.h"

#include "Cp1251Codec.h"
#include "ProtocolFile.h"
#include "ProtocolMemo.h"
#include "ProtocolOverlaps.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvix {

namespace {

// The print size of the protocol's font, and the smallest it is made to fit a long line.
constexpr qreal kPrintPointSize = 10;
constexpr qreal kSmallestPointSize = 5;
// QTextDocument::print keeps 2 cm free on each side of the page's paint area.
constexpr qreal kPrintBodyMarginPoints = 2 / 2.54 * 72;

// Closes a descriptor on every way out.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool readWholeFile(const QString &path, std::string &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // The kind is asked before opening, so that a named pipe or a device is never opened;
    // the descriptor is asked again, in case the name now stands for something else.
    struct stat info = {};
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    Descriptor file { ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) };
    if (file.fd < 0 || ::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0
        || static_cast<std::size_t>(info.st_size) > kMaxProtocolFileSize)
        return false;
    // The size may change while the file is read: read to the end, but never beyond the
    // limit.
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (text.size() + static_cast<std::size_t>(got) > kMaxProtocolFileSize)
            return false;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    bytes = std::move(text);
    return true;
}

} // namespace

QStringList ProtocolMemoBlocks(const QPlainTextEdit *memo)
{
    const QTextDocument *doc = memo->document();
    QStringList blocks;
    blocks.reserve(doc->blockCount());
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        blocks.push_back(block.text());
    return blocks;
}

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

    // As the year files are written: commit() alone can report success after a write that
    // failed on a full disk, so every write and the flush are checked first.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(text.size());
    if (file.write(text.data(), size) != size || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ReadProtocolFile(const QString &path, QStringList &blocks)
{
    std::string bytes;
    if (!readWholeFile(path, bytes))
        return false;
    const ProtocolEncoding encoding = DetectProtocolEncoding(bytes);
    const std::vector<std::string> lines = SplitProtocolFileText(bytes, encoding);
    QStringList read;
    read.reserve(static_cast<qsizetype>(lines.size()));
    if (encoding == ProtocolEncoding::Utf8) {
        for (const std::string &line : lines)
            read.push_back(QString::fromStdString(line));
    } else {
        Cp1251Codec codec;
        for (const std::string &line : lines)
            read.push_back(codec.decode(line));
    }
    blocks = std::move(read);
    return true;
}

void SetUpProtocolPage(QPagedPaintDevice *device)
{
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
}

void PaintProtocol(QPagedPaintDevice *device, const QStringList &lines, const QFont &memoFont,
    const QString &dateText)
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
    cursor.insertText(QStringLiteral("Расчет стажа"), title);
    cursor.insertBlock();
    cursor.insertText(dateText, plain);
    cursor.insertBlock();
    for (const QString &line : lines) {
        cursor.insertBlock();
        cursor.insertText(line, plain);
    }
    // Without a page size of its own the document is laid out on the device's pages and
    // each page gets its number.
    document.print(device);
}

bool WriteProtocolPdf(
    const QString &path, const QStringList &lines, const QFont &memoFont, const QString &dateText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Расчет стажа"));
        writer.setCreator(QStringLiteral("Kalvix"));
        SetUpProtocolPage(&writer);
        PaintProtocol(&writer, lines, memoFont, dateText);
    }
    // The PDF engine writes as it goes and cannot say whether a write failed; the file
    // remembers, and the flush shows what is left.
    if (file.error() != QFileDevice::NoError || !file.flush() || file.size() == 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString ProtocolOverlapReport(const QPlainTextEdit *memo)
{
    const std::vector<std::string> lines = ProtocolMemoCp1251Lines(memo);
    return QStringFromCp1251(OverlapReport(FindPeriodOverlaps(lines)));
}

} // namespace kalvix
