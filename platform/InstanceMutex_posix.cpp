#include "InstanceMutex.h"

// POSIX: packages are replaced by the package manager, which a running program does not
// hinder; nothing to hold.

namespace kalvix {

InstanceMutex::InstanceMutex() = default;

InstanceMutex::~InstanceMutex() = default;

} // namespace kalvix
