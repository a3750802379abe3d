#include "RunningCopy.h"

#include <QFile>
#include <QStandardPaths>

// POSIX: a bare socket name would go to /tmp, which every user shares, so the socket is made
// in the user's own runtime folder.

namespace kalvix {

QString LocalSocketName(const QString &name)
{
    // A Unix socket path holds at most 107 bytes; a runtime folder that leaves no room
    // falls back to the plain name, which Qt puts in the temporary folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString path = runtime + QLatin1Char('/') + name;
    if (!runtime.isEmpty() && QFile::encodeName(path).size() <= 107)
        return path;
    return name;
}

} // namespace kalvix
