#pragma once

// Reading a whole file of outside input without blocking and without growing without
// bound: only a regular file (after following links) of at most a given size is read. A
// named pipe, a device or a directory is never read from; a pipe would block the program
// in open() for good and a device such as /dev/zero never ends. On Windows the same holds
// for the device names ("NUL", "CON", "COM1", "\\.\pipe\..."), in whatever folder.
// One file per platform (RegularFile_posix.cpp, RegularFile_win.cpp) opens, checks and reads
// with the system's calls (OpenedFile.h); the rest is common.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace kalvix {

// The most any of the program's own files (year files, settings) may hold: far more than
// they ever need, far less than would strain the memory.
inline constexpr qint64 MaxReadFileSize = 16 * 1024 * 1024;

enum class FileReadResult {
    Read, // bytes hold the whole file
    Missing, // nothing exists at the path (a dangling link included)
    Refused, // not a regular file, larger than the limit, or a read failed
};

// Why a read was refused, for messages that say why.
enum class FileRefusal {
    None,
    NotRegular, // a directory, a named pipe, a device, a socket
    TooLarge, // larger than the limit
    NoPermission, // the file may not be read
    ReadFailed, // opening or reading failed otherwise
};

// bytes is empty unless the result is Read; why, when given, says why a read was refused.
FileReadResult ReadRegularFile(const QString &path, QByteArray &bytes,
    qint64 limit = MaxReadFileSize, FileRefusal *why = nullptr);

// A file's path as the program's messages name it: absolute, with the platform's separators.
QString DisplayPath(const QString &path);

// Replaces (or creates) the file at path with bytes, atomically: a temporary file beside it
// is renamed over it only when everything was written. False on any failure; the old file
// is then left as it was.
bool WriteFileAtomically(const QString &path, QByteArrayView bytes);
// The same, with a last check: beforeReplace runs when everything is written, just before
// the rename; it may throw to give the write up, which leaves the old file as it was.
bool WriteFileAtomically(
    const QString &path, QByteArrayView bytes, const std::function<void()> &beforeReplace);

} // namespace kalvix
