#pragma once

// What the start-up says to the user before the main window is built. The platform's parts
// decide and report (DataFolder.h, DataFolderLock.h); these say it, in a box and on the
// terminal too, since a start from a terminal may have its box out of sight.

#include <QString>
#include <QStringList>

class QWidget;

namespace kalvix {

class DataFolderLock;

// The data folder of this run (ChooseDataFolder), after an "Error" box with its problem if
// it has one; empty when the program must end.
QString DataFolderOfRun(const QStringList &arguments);

// The start-up of the data folder (TakeDataFolder), said. When another copy holds it and
// did not bring its window forward, the "Information" box says so; either way the program
// ends, touching no file. A lock that is no regular file is named in an "Information" box
// that says a second copy is not prevented, and the program goes on without a lock. True
// when the program goes on.
//
// Both go on without the folder's answer where it does not come in time (DataFolder.h): that
// is said once on the terminal, and the folder thread is told, so that the window's bottom bar
// says that the folder does not answer from its first paint on.
bool OpenDataFolder(const QString &dataDir, DataFolderLock &lock, QWidget *boxParent = nullptr);

} // namespace kalvix
