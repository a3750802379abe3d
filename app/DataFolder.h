#pragma once

// The data folder: where Kalvix.ini, the year files and the lock live.
//
// The portable install keeps them beside the program, so that a copy of its folder carries
// the user's holidays along. The packaged build (KALVIX_USER_DATA) keeps them in the user's
// own data folder, since the program's folder there belongs to the system. A program folder
// that cannot be written falls back to the user's folder as well: a folder where no mark can
// be kept would lose every holiday of the session at its first save. Such a folder (a
// read-only share, a CD) may still hold the department's holidays and settings: they are
// copied into a user's folder that has none of its own yet, so that they are read.

#include <QString>

namespace kalvix {

enum class DataFolderPlace { ProgramFolder, UserFolder };

// True when a file can be created (and is removed again) in folder.
bool CanWriteFolder(const QString &folder);

// The per-user data folder (~/.local/share/Kalvix), created when missing; ends in '/'.
QString UserDataFolder();

// The data folder for a program in programFolder; ends in '/'. With UserFolder, or when
// programFolder cannot be written, the per-user folder; in the second case the program
// folder's data are copied there first when it holds none (CopyPortableData).
QString ChooseDataFolder(const QString &programFolder, DataFolderPlace place);

// Copies "Kalvix.ini" and the year files ("YE2026.czu", ...) of programFolder into
// userFolder, but only when userFolder holds neither "Kalvix.ini" nor any year file: the
// user's own data are never overwritten. Reads and writes as the program does (regular
// files of bounded size, atomically). Gives the number of files copied.
int CopyPortableData(const QString &programFolder, const QString &userFolder);

// The user's own folder for recovered protocols (the local data location, never a data
// folder that other users may share), created when missing; ends in '/'.
QString RecoveryFolder();

// The data folder of this run, as the build chose it (KALVIX_USER_DATA), for the program's
// own folder. Called once at start, after the application object exists (the per-user
// folder carries its name) and before the main window is built.
QString ChooseDataFolder();

} // namespace kalvix
