#include "SharedFileRead.h"

#include "OpenedFile.h"

#include <QFile>

namespace kalvix {

namespace {

// The name of a read's link: the file's name, a point and six characters, as the atomic
// save's temporary files are named, so that one left by a killed read is removed at the
// next start with those.
QString freshLinkName(const QString &path)
{
    return path + QLatin1Char('.') + SixLettersOrDigits();
}

FileReadResult readThroughLink(const QString &path, const QString &linkBase, QByteArray &bytes,
    qint64 limit, FileRefusal *why, Links links)
{
    if (links == Links::Refuse && PathIsLink(path)) {
        bytes.clear();
        if (why)
            *why = FileRefusal::Link;
        return FileReadResult::Refused;
    }
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString link = freshLinkName(linkBase);
        switch (detail::MakeHardLink(path, link)) {
        case detail::LinkResult::Made: {
            const FileReadResult result = ReadRegularFile(link, bytes, limit, why, links);
            QFile::remove(link);
            // The link names what the path named. Gone between the two, it may have been taken
            // for a leftover of a killed save by another computer's start: a new link says.
            if (result == FileReadResult::Missing)
                continue;
            return result;
        }
        case detail::LinkResult::Missing:
            bytes.clear();
            if (why)
                *why = FileRefusal::None;
            return FileReadResult::Missing;
        case detail::LinkResult::Exists:
            continue; // the random name was taken: another one
        case detail::LinkResult::NotSupported:
            return ReadRegularFile(path, bytes, limit, why, links);
        }
    }
    return ReadRegularFile(path, bytes, limit, why, links);
}

} // namespace

FileReadResult ReadFileFreshly(
    const QString &path, QByteArray &bytes, qint64 limit, FileRefusal *why, Links links)
{
    return readThroughLink(path, path, bytes, limit, why, links);
}

FileReadResult ReadFileFreshlyAs(const QString &path, const QString &linkBase, QByteArray &bytes)
{
    return readThroughLink(path, linkBase, bytes, MaxReadFileSize, nullptr, Links::Follow);
}

bool IsMissingOnServer(const QString &path)
{
    return detail::CreateNewAndRemove(path) != detail::CreateResult::Exists;
}

} // namespace kalvix
