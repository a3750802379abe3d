#include "About.h"
#include "Application.h"
#include "DataFolder.h"
#include "DataFolderLock.h"
#include "Form1.h"
#include "RunningCopy.h"
#include "TerminationSignals.h"

int main(int argc, char *argv[])
{
    kalvix::TApplication application(argc, argv);
    // Before anything else, so that a logout or a kill finds the close prepared, also while
    // the box of a second copy is open.
    kalvix::TerminationSignals terminationSignals;
    // Chosen once, before the window reads anything: the whole run keeps its files there.
    const QString dataFolder = kalvix::ChooseDataFolder();
    kalvix::DataFolderLock lock(dataFolder);
    if (!kalvix::OpenDataFolder(dataFolder, lock))
        return 0;
    // A second start on this folder brings this window forward instead of opening its own.
    // Listening from the moment the lock is held: a request that comes while the window is
    // being built waits in the socket until the event loop runs.
    kalvix::TForm1 *window = nullptr;
    kalvix::RunningCopyServer runningCopy(dataFolder, [&window] {
        if (window)
            kalvix::BringWindowForward(window);
    });
    if (lock.held())
        runningCopy.listen();
    kalvix::TForm1 form1(dataFolder);
    window = &form1;
    kalvix::TAboutBox aboutBox(&form1);
    form1.setAboutBox(&aboutBox);
    terminationSignals.setMainWindow(&form1, [&form1] { return form1.FSpinEditsActive; });
    form1.show();
    return application.exec();
}
