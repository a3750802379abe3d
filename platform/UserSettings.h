#pragma once

// What the program keeps for one user from run to run, apart from the data: where the main
// window stood and how large it was, and the folder the file dialogs last showed.
//
// Never in Kalvix.ini, which lies in the data folder and may be shared by a department's
// clerks: one clerk's window and folders are no other clerk's. The file lies beside the
// kept choice of the data folder (DataFolderChoiceFile): in the user's own configuration
// folder, or beside a portable copy, which carries it along as it carries that choice.
// Until the run names the file (SetUserSettingsFile) nothing is read from or written to a
// file, as in the window tests.

#include <QString>

#include <optional>

namespace kalvix {

// "UserSettings.ini" in the folder of choiceFile.
QString UserSettingsFileBeside(const QString &choiceFile);

// The file this run keeps its user settings in; empty keeps none. Setting it forgets what
// the run kept in memory only.
void SetUserSettingsFile(const QString &path);

// The main window's place and size as the user left it: the frame's top left corner, the
// size of its inside, and whether it was maximized (the place and size then being those
// it had before).
struct WindowPlacement
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;
};

// The kept placement; none when there is none, or when its size is not a positive one.
std::optional<WindowPlacement> ReadWindowPlacement();
// Keeps the placement; false when the file could not be written.
bool KeepWindowPlacement(const WindowPlacement &placement);

// The folder last chosen in a file dialog: the kept one, or, where the run keeps no file
// or could not write it, the one chosen in this run; empty when none.
QString LastFileFolder();
// Keeps folder as the last chosen; false when the file could not be written (the run still
// remembers it).
bool KeepLastFileFolder(const QString &folder);

} // namespace kalvix
