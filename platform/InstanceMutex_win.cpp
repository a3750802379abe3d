#include "InstanceMutex.h"

#include <windows.h>

// Windows: a named mutex, never owned, only held open; the name lives as long as one copy
// holds it, so a copy that crashed leaves nothing behind. Its default security may keep
// another account from opening it: the installer takes "access denied" for "it exists" too.

namespace kalvix {

InstanceMutex::InstanceMutex()
    : m_handle(::CreateMutexW(nullptr, FALSE, kInstanceMutexName))
{
}

InstanceMutex::~InstanceMutex()
{
    if (m_handle)
        ::CloseHandle(m_handle);
}

} // namespace kalvix
