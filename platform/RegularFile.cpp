#include "RegularFile.h"

#include "OpenedFile.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

namespace kalvix {

namespace {

// Reads an opened regular file of size bytes to its end, up to one byte past limit, so that a
// file that grew meanwhile is refused instead of being cut off.
FileReadResult readToTheEnd(OpenedFile &file, qint64 limit, QByteArray &bytes, FileRefusal &reason)
{
    QByteArray data;
    data.resize(static_cast<qsizetype>(std::min<qint64>(file.size(), limit) + 1));
    qint64 total = 0;
    for (;;) {
        if (total == data.size()) {
            if (total > limit) {
                reason = FileRefusal::TooLarge;
                return FileReadResult::Refused;
            }
            data.resize(static_cast<qsizetype>(std::min<qint64>(total * 2 + 4096, limit + 1)));
        }
        const qint64 got = file.read(data.data() + total, data.size() - total, reason);
        if (got < 0)
            return FileReadResult::Refused;
        if (got == 0)
            break;
        total += got;
    }
    if (total > limit) {
        reason = FileRefusal::TooLarge;
        return FileReadResult::Refused;
    }
    data.resize(static_cast<qsizetype>(total));
    bytes = std::move(data);
    return FileReadResult::Read;
}

} // namespace

QString SixLettersOrDigits()
{
    static constexpr char kAlphabet[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters(6, QLatin1Char('0'));
    for (QChar &c : letters)
        c = QLatin1Char(kAlphabet[QRandomGenerator::global()->bounded(
            static_cast<quint32>(sizeof(kAlphabet) - 1))]);
    return letters;
}

FileReadResult ReadRegularFile(
    const QString &path, QByteArray &bytes, qint64 limit, FileRefusal *why, Links links)
{
    FileRefusal unused = FileRefusal::None;
    FileRefusal &reason = why ? *why : unused;
    reason = FileRefusal::None;
    bytes.clear();
    OpenedFile file;
    const FileReadResult opened = file.open(path, limit, reason, links);
    if (opened != FileReadResult::Read)
        return opened;
    return readToTheEnd(file, limit, bytes, reason);
}

QString DisplayPath(const QString &path)
{
    const QString absolute
        = QDir::isRelativePath(path) ? QDir::current().absoluteFilePath(path) : path;
    return QDir::toNativeSeparators(absolute);
}

bool IsLinkAt(const QString &path)
{
    return PathIsLink(path);
}

QString LinkRefusedMessage(const QString &path)
{
    return QStringLiteral("Файл %1 является ссылкой на другой файл, и программа не читает и не "
                          "пишет через неё: ссылка в папке данных могла бы направить запись "
                          "в файл за её пределами.")
        .arg(DisplayPath(path));
}

bool WriteFileAtomically(const QString &path, QByteArrayView bytes, Links links, FileRefusal *why,
    const std::function<void()> &beforeReplace)
{
    FileRefusal unused = FileRefusal::None;
    FileRefusal &reason = why ? *why : unused;
    reason = FileRefusal::None;
    if (links == Links::Refuse)
        return ReplaceFileRefusingLinks(path, bytes, reason, beforeReplace);

    // QSaveFile writes a temporary file beside the target and renames it over the target
    // only on commit. commit() alone is not enough: on Qt 6.4 it was seen to return true
    // after a disk-full write and to put a cut-off file in place of the old one. So every
    // write and the flush are checked, and any failure cancels before commit is reached.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // A throw leaves through QSaveFile's destructor, which removes the temporary file.
    if (beforeReplace)
        beforeReplace();
    return file.commit();
}

} // namespace kalvix
