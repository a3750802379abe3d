#include "FileDialogs.h"

#include "UserSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace kalvix {

QString FileDialogFolder()
{
    const QString last = LastFileFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString FileDialogStart(const QString &proposed)
{
    if (proposed.isEmpty())
        return FileDialogFolder();
    // A bare name would be taken in the program's working folder; a file whose folder is
    // gone (a share not connected) keeps its name only.
    const QFileInfo file(proposed);
    if (file.isAbsolute() && QFileInfo(file.absolutePath()).isDir())
        return proposed;
    return QDir(FileDialogFolder()).filePath(file.fileName());
}

void KeepFileDialogChoice(const QString &path)
{
    if (!path.isEmpty())
        KeepFileDialogFolder(QFileInfo(path).absolutePath());
}

void KeepFileDialogFolder(const QString &folder)
{
    if (!folder.isEmpty())
        KeepLastFileFolder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

void StartFileDialog(QFileDialog *dialog, const QString &proposed)
{
    if (proposed.isEmpty()) {
        dialog->setDirectory(FileDialogFolder());
        return;
    }
    const QFileInfo file(FileDialogStart(proposed));
    dialog->setDirectory(file.absolutePath());
    dialog->selectFile(file.fileName());
}

QString AskSaveFileName(
    QWidget *parent, const QString &caption, const QString &proposed, const QString &filter)
{
    const QString path
        = QFileDialog::getSaveFileName(parent, caption, FileDialogStart(proposed), filter);
    KeepFileDialogChoice(path);
    return path;
}

QString AskOpenFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    const QString path = QFileDialog::getOpenFileName(parent, caption, FileDialogFolder(), filter);
    KeepFileDialogChoice(path);
    return path;
}

} // namespace kalvix
