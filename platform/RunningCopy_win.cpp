#include "RunningCopy.h"

// Windows: the name is a pipe's, in the system's one namespace of pipes; the home folder in
// its hash keeps it apart per user.

namespace kalvix {

QString LocalSocketName(const QString &name)
{
    return name;
}

} // namespace kalvix
