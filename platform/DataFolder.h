#pragma once

// The data folder: where Kalvix.ini, the year files and the lock live.
//
// The portable install keeps them beside the program, so that a copy of its folder carries
// the user's holidays along. The packaged build (KALVIX_USER_DATA) keeps them in the user's
// own data folder, since the program's folder there belongs to the system. A program folder
// that cannot be written falls back to the user's folder as well: a folder where no mark can
// be kept would lose every holiday of the session at its first save.

#include <QString>

namespace kalvix {

enum class DataFolderPlace { ProgramFolder, UserFolder };

// True when a file can be created (and is removed again) in folder.
bool CanWriteFolder(const QString &folder);

// The per-user data folder (~/.local/share/Kalvix), created when missing; ends in '/'.
QString UserDataFolder();

// The data folder for a program in programFolder; ends in '/'. With UserFolder, or when
// programFolder cannot be written, the per-user folder.
QString ChooseDataFolder(const QString &programFolder, DataFolderPlace place);

// The data folder of this run, as the build chose it (KALVIX_USER_DATA), for the program's
// own folder. Called once at start, after the application object exists (the per-user
// folder carries its name) and before the main window is built.
QString ChooseDataFolder();

} // namespace kalvix
