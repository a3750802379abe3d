#pragma once

// A sign, for the installer and the uninstaller, that a copy of the program runs.
//
// Windows will not replace or remove the files of a running program, so an installer or
// uninstaller that went ahead over a running copy would leave the program's folder half
// replaced or half removed. Each running copy holds a named mutex for its whole run; the
// installer and the uninstaller look for that name (kInstanceMutexName, also in
// desktop/windows/kalvix.nsi) and ask for the program to be closed first. Elsewhere no
// installer replaces files under a running program, and holding it does nothing.

namespace kalvix {

// In the Global namespace, so that an installer run by another account or in another
// session (an administrator's) sees the copies of every user.
inline constexpr wchar_t kInstanceMutexName[] = L"Global\\Kalvix-Running";

// Held from construction to destruction. A failure to create it is no reason not to run:
// the program then runs without the sign.
class InstanceMutex
{
public:
    InstanceMutex();
    ~InstanceMutex();
    InstanceMutex(const InstanceMutex &) = delete;
    InstanceMutex &operator=(const InstanceMutex &) = delete;

private:
    void *m_handle = nullptr;
};

} // namespace kalvix
