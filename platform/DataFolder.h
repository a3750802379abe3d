#pragma once

// The data folder: where Kalvix.ini and the year files live (with the short locks of the
// year files' saves), possibly shared by several clerks.
//
// The portable install keeps them beside the program, so that a copy of its folder carries
// the user's holidays along. The packaged build (KALVIX_USER_DATA) keeps them in the user's
// own data folder, since the program's folder there belongs to the system; but a marker file
// "Kalvix.portable" beside the program makes any build portable, so that one build serves
// both the installer and the portable archive, which alone carries the marker. A program
// folder that cannot be written falls back to the user's folder as well: a folder where no
// mark can be kept would lose every holiday of the session at its first save. Such a folder (a
// read-only share, a CD) may still hold the department's holidays and settings: they are
// copied into a user's folder that has none of its own yet, so that they are read.

#include <QString>
#include <QStringList>

namespace kalvix {

enum class DataFolderPlace { ProgramFolder, UserFolder };

// The marker beside the program that makes a copy portable (its data beside it), whatever the
// build's own place.
inline constexpr char kPortableMarker[] = "Kalvix.portable";

// Where a copy in programFolder keeps its data: beside it when programFolder holds the
// portable marker (a regular file, never opened), else where the build puts them (built).
DataFolderPlace DataFolderPlaceOf(const QString &programFolder, DataFolderPlace built);
// The same for the build this is, KALVIX_USER_DATA or not.
DataFolderPlace DataFolderPlaceOf(const QString &programFolder);

// True when a file can be created (and is removed again) in folder.
bool CanWriteFolder(const QString &folder);

// The start-up asks the data folder a few questions before the window is built (is it a
// folder, can it be written, what is its canonical name), and the window must not wait on a
// share that does not answer them: each is asked on the data folder's thread with a short
// wait (AskDataFolder), and a folder that does not answer in time is taken for what it would
// answer when it is there, as a chosen share normally is: a folder, writable, named as given.
// The window's own reads and writes are bounded too, and its bar says that the folder does
// not answer while it does not.

// The folder's name with links and ".." resolved, the same for every spelling of it; the
// cleaned absolute name when it is not there or does not answer in time. Asked once per
// folder in a run, so that every caller gets the same name.
QString CanonicalFolderName(const QString &folder);

// folder with a '/' at its end; an empty folder stays empty.
QString WithSeparator(QString folder);

// The per-user data folder (~/.local/share/Kalvix), created when missing; ends in '/'.
QString UserDataFolder();

// The data folder for a program in programFolder; ends in '/'. With UserFolder, or when
// programFolder cannot be written, the per-user folder; in the second case the program
// folder's data are copied there first when it holds none (CopyPortableData). A program
// folder that does not answer in time is taken as writable; a copy that does not end in time
// goes on meanwhile (the window then sees the files come as another copy's saves).
QString ChooseDataFolder(const QString &programFolder, DataFolderPlace place);

// Copies "Kalvix.ini" and the year files ("YE2026.czu", ...) of programFolder into
// userFolder, but only when userFolder holds neither "Kalvix.ini" nor any year file: the
// user's own data are never overwritten (nor a file that came meanwhile: each is looked for
// again before it is written). Reads and writes as the program does (regular files of
// bounded size, atomically). Gives the number of files copied.
int CopyPortableData(const QString &programFolder, const QString &userFolder);

// The user's own folder for recovered protocols (the local data location, never a data
// folder that other users may share), created when missing; ends in '/'.
QString RecoveryFolder();

// A department keeps one shared folder for its clerks (a network share). A user points the
// program at it once with the command line's "--data DIR"; the choice is kept (never in a
// chosen data folder, which others share) and serves every later start. "--data" with an
// empty DIR forgets it.
//
// A copy marked portable (see kPortableMarker) keeps its choice beside itself too
// ("DataFolder.ini" beside the program), so that it goes along with the copy and a choice
// made for the computer's installed program is never followed by a portable one; any other
// copy, the unmarked install that keeps its data in its own folder included, keeps it
// in the user's own configuration folder (~/.config/Kalvix, %LOCALAPPDATA%\Kalvix on
// Windows). A portable copy whose folder cannot be written keeps its data in the user's
// folder for the run, and its choice in the user's configuration with them.
QString DataFolderChoiceFileFor(const QString &programFolder, DataFolderPlace place);
// The file of this run's choice: the one ChooseDataFolder(arguments, ...) chose it by, or,
// before that, the one in the user's own configuration folder.
QString DataFolderChoiceFile();
// The folder the user chose, empty when none.
QString ChosenDataFolder();
// Keeps the choice (an empty folder forgets it). Throws kalvix::Error when the file of the
// choice cannot be written.
void SetChosenDataFolder(const QString &folder);

struct DataFolderChoice
{
    QString folder; // ends in '/'; empty when the program must end
    QString problem; // what the "Error" box says, empty when all is well
};

// The data folder of a run started with these arguments: the folder of "--data DIR" (kept
// as the user's choice) when it is one; else the chosen folder when it is there; else the
// folder for programFolder and place. A "--data" that names no folder ends the program; a
// chosen folder that is missing now (a share not connected) is said, and the run uses the
// folder it would use without a choice. The choice is read from and kept in
// DataFolderChoiceFileFor(programFolder, place), which is this run's from then on.
DataFolderChoice ChooseDataFolder(
    const QStringList &arguments, const QString &programFolder, DataFolderPlace place);

// The data folder of this run, for the program's own folder and its place
// (DataFolderPlaceOf). Called once at start, after the application object exists (the
// per-user folders carry its name) and before the main window is built; the caller says
// the problem, if there is one.
DataFolderChoice ChooseDataFolder(const QStringList &arguments);

} // namespace kalvix
