#pragma once

// Reading a file of a shared folder so that no client cache can answer for the server.
//
// A network client keeps what it last learnt of a name: its size, its place, or that it does
// not exist. Another computer's rename over the file is then not seen at once, and a read
// by the old name may give the old length of the new file (a cut file) or "no such file"
// for a file that is there. Every later save would write that back over the others' work.
//
// So a read that must see the file as the server holds it now goes through a name no cache
// can know: a hard link to the file, made under a fresh random name beside it, read and
// removed. Making a link is always done by the server, and the new name has no cached size
// or contents. Where the folder cannot make hard links (a FAT disk, some servers), the file
// is read by its own name, as before: such a folder's client keeps no cache of its own that
// outlives an open, or the caller's check of what was read catches the cut.
//
// And an answer "no such file" is checked by creating the file exclusively, which only the
// server can answer: created, it did not exist, and the new empty file is removed at once;
// refused as existing, the cache was wrong.

#include "RegularFile.h"

#include <QByteArray>
#include <QString>

namespace kalvix {

// As ReadRegularFile, through a fresh hard link where the folder makes them. With
// Links::Refuse a link at path is refused as ReadRegularFile refuses it (a hard link made to
// a symbolic link is a symbolic link too, and the path is also looked at first, for the
// systems whose link() follows it).
FileReadResult ReadFileFreshly(const QString &path, QByteArray &bytes,
    qint64 limit = MaxReadFileSize, FileRefusal *why = nullptr, Links links = Links::Follow);

// The same, with the link named after linkBase (its name, a point and six characters)
// instead of after path.
FileReadResult ReadFileFreshlyAs(const QString &path, const QString &linkBase, QByteArray &bytes);

// False when the server holds a file (or anything else) at path although a read said it
// does not; true when it does not, or when the check cannot be made (a folder that cannot
// be written, where a save fails with its own message anyway).
bool IsMissingOnServer(const QString &path);

namespace detail {

enum class LinkResult { Made, Missing, Exists, NotSupported };
// One hard link of existing at link, made by the platform's call (on Windows none: its SMB
// client keeps its cache coherent, and the file is read by its name).
LinkResult MakeHardLink(const QString &existing, const QString &link);
enum class CreateResult { Created, Exists, Failed };
// Creates an empty file at path only if nothing is there, and removes it again.
CreateResult CreateNewAndRemove(const QString &path);

} // namespace detail

} // namespace kalvix
