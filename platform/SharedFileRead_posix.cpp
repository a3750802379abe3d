#include "SharedFileRead.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kalvix::detail {

LinkResult MakeHardLink(const QString &existing, const QString &link)
{
    // link() does not follow a symbolic link: the link names the same entry, and reading it
    // is refused or followed exactly as reading the name would be.
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(link).constData()) == 0)
        return LinkResult::Made;
    switch (errno) {
    case ENOENT:
        return LinkResult::Missing;
    case EEXIST:
        return LinkResult::Exists;
    default: // EPERM (a folder or a file system without hard links), EXDEV, EMLINK, EACCES...
        return LinkResult::NotSupported;
    }
}

CreateResult CreateNewAndRemove(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(
        name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (handle < 0)
        return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    ::close(handle);
    ::unlink(name.constData());
    return CreateResult::Created;
}

} // namespace kalvix::detail
