#include "RegularFile.h"

#include <QDir>
#include <QSaveFile>

namespace kalvix {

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
