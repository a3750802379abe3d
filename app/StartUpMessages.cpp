#include "StartUpMessages.h"

#include "DataFolder.h"
#include "DataFolderLock.h"
#include "FolderThread.h"
#include "MessageBoxes.h"
#include "RegularFile.h"

namespace kalvix {

namespace {

void tellAnotherCopyRuns(QWidget *boxParent)
{
    const QString message = QStringLiteral("Программа уже запущена.");
    qInfo("%s", qUtf8Printable(message));
    ShowInformationBox(boxParent, message);
}

void tellStartWithoutLock(const QString &lockPath, QWidget *boxParent)
{
    const QString message = QStringLiteral(
        "Файл блокировки %1 не является обычным файлом, и программа его не открывает. "
        "Программа работает без блокировки: запуск второй копии не предотвращается.")
                                .arg(DisplayPath(lockPath));
    qWarning("%s", qUtf8Printable(message));
    ShowInformationBox(boxParent, message);
}

// The start went on without the folder's answer to one of its questions: the window's bar
// says so from its first paint on, and the terminal too.
void tellIfTheFolderDoesNotAnswer(const QString &dataDir)
{
    static bool told = false;
    FolderThread &folder = FolderThread::instance();
    if (told || !folder.isLate())
        return;
    told = true;
    qWarning("%s",
        qUtf8Printable(QStringLiteral("Папка данных %1 не отвечает: окно открывается, не "
                                      "дожидаясь её.")
                           .arg(DisplayPath(dataDir))));
    folder.tellNotAnswering();
}

} // namespace

QString DataFolderOfRun(const QStringList &arguments)
{
    const DataFolderChoice choice = ChooseDataFolder(arguments);
    if (!choice.problem.isEmpty()) {
        qWarning("%s", qUtf8Printable(choice.problem));
        ShowErrorBox(nullptr, choice.problem);
    }
    if (!choice.folder.isEmpty())
        tellIfTheFolderDoesNotAnswer(choice.folder);
    return choice.folder;
}

bool OpenDataFolder(const QString &dataDir, DataFolderLock &lock, QWidget *boxParent)
{
    switch (TakeDataFolder(dataDir, lock)) {
    case DataFolderStart::AnotherCopyCameForward:
        return false;
    case DataFolderStart::AnotherCopyRuns:
        tellAnotherCopyRuns(boxParent);
        return false;
    case DataFolderStart::WithoutLockNotAFile:
        tellStartWithoutLock(lock.path(), boxParent);
        break;
    case DataFolderStart::WithoutLockUnavailable:
        qWarning("no lock can be made (%s); a second copy is not prevented",
            lock.path().isEmpty() ? "the user has no folder for it"
                                  : qUtf8Printable(DisplayPath(lock.path())));
        break;
    case DataFolderStart::Taken:
        break;
    }
    tellIfTheFolderDoesNotAnswer(dataDir);
    return true;
}

} // namespace kalvix
