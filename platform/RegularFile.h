#pragma once

// Reading a whole file of outside input without blocking and without growing without
// bound: only a regular file (after following links) of at most a given size is read. A
// named pipe, a device or a directory is never read from; a pipe would block the program
// in open() for good and a device such as /dev/zero never ends. On Windows the same holds
// for the device names ("NUL", "CON", "COM1", "\\.\pipe\..."), in whatever folder.
// One file per platform (RegularFile_posix.cpp, RegularFile_win.cpp) opens, checks and reads
// with the system's calls (OpenedFile.h); the rest is common.
//
// The data folder may be a department's share that others can write into. A symbolic link
// planted there (on Windows a junction or any other reparse point) would make every clerk's
// program read or rewrite a file outside the folder with the clerk's rights, so the files of
// the data folder are read and written with Links::Refuse: a link is never followed, neither
// when the file is opened (the check is made on what was opened, not only on the name) nor
// when a save renames its new file into place. Files the user chooses in a dialog follow
// links as any program does.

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
    Link, // a symbolic link (dangling or not) or a reparse point, refused by Links::Refuse
};

enum class Links {
    Follow, // a file the user chose: a link stands for its target
    Refuse, // a file of the data folder: a link there is refused, never read or written through
};

// bytes is empty unless the result is Read; why, when given, says why a read was refused.
// With Links::Refuse a link at path, even one whose target is gone, is Refused with
// FileRefusal::Link, never Missing: a save must not go on to create its target.
FileReadResult ReadRegularFile(const QString &path, QByteArray &bytes,
    qint64 limit = MaxReadFileSize, FileRefusal *why = nullptr, Links links = Links::Follow);

// Whether path itself is a symbolic link or a reparse point (its target is not looked at).
bool IsLinkAt(const QString &path);

// The "Error" box's text for a file of the data folder that is a link: it says why the
// program neither reads nor writes it.
QString LinkRefusedMessage(const QString &path);

// A file's path as the program's messages name it: absolute, with the platform's separators.
QString DisplayPath(const QString &path);

// Replaces (or creates) the file at path with bytes, atomically: a temporary file beside it
// is renamed over it only when everything was written. False on any failure; the old file
// is then left as it was. With Links::Refuse a link at path is never written through nor
// replaced: checked before the new file is made and again just before its rename (why, when
// given, is then FileRefusal::Link). With Links::Follow a link's target is replaced, as
// QSaveFile does. beforeReplace, when given, runs when everything is written, just before the
// rename; it may throw to give the write up, which leaves the old file as it was.
bool WriteFileAtomically(const QString &path, QByteArrayView bytes, Links links = Links::Follow,
    FileRefusal *why = nullptr, const std::function<void()> &beforeReplace = {});

} // namespace kalvix
