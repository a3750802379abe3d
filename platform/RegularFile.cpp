#include "RegularFile.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace kalvix {

FileReadResult ReadOpenedFile(qint64 size, qint64 limit, QByteArray &bytes, FileRefusal &reason,
    const std::function<qint64(char *buffer, qint64 size)> &readSome)
{
    QByteArray data;
    data.resize(static_cast<qsizetype>(std::min<qint64>(size, limit) + 1));
    qint64 total = 0;
    for (;;) {
        if (total == data.size()) {
            if (total > limit) {
                reason = FileRefusal::TooLarge;
                return FileReadResult::Refused;
            }
            data.resize(static_cast<qsizetype>(std::min<qint64>(total * 2 + 4096, limit + 1)));
        }
        const qint64 got = readSome(data.data() + total, data.size() - total);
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

QString DisplayPath(const QString &path)
{
    const QString absolute
        = QDir::isRelativePath(path) ? QDir::current().absoluteFilePath(path) : path;
    return QDir::toNativeSeparators(absolute);
}

bool WriteFileAtomically(const QString &path, QByteArrayView bytes)
{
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
    return file.commit();
}

} // namespace kalvix
