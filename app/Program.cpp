#include "Program.h"

#include "About.h"
#include "Application.h"
#include "DataFolder.h"
#include "DataFolderLock.h"
#include "Form1.h"
#include "InstanceMutex.h"
#include "PlatformWindow.h"
#include "RunningCopy.h"
#include "StartUpMessages.h"
#include "TerminationSignals.h"
#include "UserSettings.h"

#include <QDate>

#include <optional>

namespace kalvix {

int RunProgram(int &argc, char **argv, const std::function<void(TForm1 &)> &onShown)
{
    TApplication application(argc, argv);
    const InstanceMutex runningSign; // for the installer: never replace a running program
    // The day the run takes for today where the environment names one (KALVIX_TODAY, as
    // YYYY-MM-DD): the tests that start the program fix it, so that neither the author's
    // day, whose greeting waits for a person, nor a midnight during a run changes what they
    // see. Anything that is not such a date is ignored.
    const QDate fixedToday = QDate::fromString(qEnvironmentVariable("KALVIX_TODAY"), Qt::ISODate);
    if (fixedToday.isValid())
        TForm1::SetTodayForTesting(fixedToday);
    // Before anything else, so that a logout or a kill finds the close prepared, also while
    // the box of a second copy is open.
    TerminationSignals terminationSignals;
    terminationSignals.setBoxes(ProgramBoxes());
    // Chosen once, before the window reads anything: the whole run keeps its files there.
    // "--data DIR" or the user's kept choice (a department's shared folder) comes before
    // the folder of the program or of the user; a "--data" that names no folder ends the run.
    const QString dataFolder = DataFolderOfRun(application.arguments());
    if (dataFolder.isEmpty())
        return 2;
    DataFolderLock lock(dataFolder);
    // A second signal ends the program at once, but never with the lock left behind.
    terminationSignals.setBeforeHardEnd([&lock] { lock.release(); });
    if (!OpenDataFolder(dataFolder, lock))
        return 0;
    // A second start on this folder brings this window forward instead of opening its own.
    // Listening from the moment the lock is held (only its holder listens): a request that
    // comes while the window is being built is answered at once, and the window comes
    // forward once the event loop runs.
    TForm1 *window = nullptr;
    std::optional<RunningCopyServer> runningCopy;
    if (lock.held()) {
        runningCopy.emplace(dataFolder, [&window] {
            if (window)
                BringWindowForward(window);
        });
        runningCopy->startListening();
    }
    // The user's own settings (the window's place, the dialogs' folder) lie beside the
    // choice of the data folder, never in a data folder that other users may share.
    SetUserSettingsFile(UserSettingsFileBeside(DataFolderChoiceFile()));
    TForm1 form1(dataFolder);
    window = &form1;
    // An unsaved protocol of a close by a signal is kept for the user, never in a data
    // folder that other users may share.
    form1.setRecoveryFolder(RecoveryFolder());
    // The hidden about box, made when it is first asked for: most runs never open it.
    form1.setAboutBoxMaker([&form1] { return new TAboutBox(&form1); });
    terminationSignals.setMainWindow(
        WindowToClose(&form1, [&form1] { return form1.isStartUpFinished(); }));
    form1.show();
    if (onShown)
        onShown(form1);
    const int status = application.exec();
    // The window is destroyed next, and a save that fails then shows a box with an event
    // loop of its own: a second start in that moment must not reach a window half gone.
    runningCopy.reset();
    return status;
}

} // namespace kalvix
