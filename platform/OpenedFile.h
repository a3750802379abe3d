#pragma once

// The platform's part of reading a whole file: opening it without blocking, checking that
// what was opened is a regular file within the limit, and reading it, with the system's own
// calls (RegularFile_posix.cpp, RegularFile_win.cpp). ReadRegularFile (RegularFile.cpp) does
// the rest, the same on every platform.

#include "RegularFile.h"

namespace kalvix {

class OpenedFile
{
public:
    OpenedFile() = default;
    ~OpenedFile();
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    // Opens path for reading when it is a regular file (after following links, unless links
    // are refused) of at most limit bytes, never blocking and never opening anything else.
    // Read when it is open (size() is then its size), Missing when nothing is at path, else
    // Refused with reason set.
    FileReadResult open(const QString &path, qint64 limit, FileRefusal &reason, Links links);
    qint64 size() const { return m_size; }
    // Reads at most size bytes into buffer: the number read, 0 at the end, -1 on a failure
    // with reason set.
    qint64 read(char *buffer, qint64 size, FileRefusal &reason);

private:
    qintptr m_handle = -1; // a descriptor, or a HANDLE (INVALID_HANDLE_VALUE is -1)
    qint64 m_size = 0;
};

// Whether path itself is a symbolic link or a reparse point.
bool PathIsLink(const QString &path);

// Six random letters or digits: what the atomic write's new file and a fresh read's link
// add to a file's name after a point, the names the start-up's removal of leftovers knows.
QString SixLettersOrDigits();

// The atomic write that never goes through a link: a new file beside path, named path, "."
// and six letters or digits (the name the start-up's removal of leftovers knows), made
// exclusively, written, flushed to the disk and renamed over path, unless path is a link,
// which is checked before the new file is made and again just before the rename. False on
// any failure, with reason set and the new file removed. beforeReplace, when given, runs
// just before that last check; a throw from it removes the new file and goes on up.
bool ReplaceFileRefusingLinks(const QString &path, QByteArrayView bytes, FileRefusal &reason,
    const std::function<void()> &beforeReplace);

} // namespace kalvix
