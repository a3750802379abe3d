#include "Program.h"

#include "About.h"
#include "Application.h"
#include "DataFolder.h"
#include "DataFolderLock.h"
#include "Form1.h"
#include "TerminationSignals.h"

namespace kalvix {

int RunProgram(TApplication &application, const std::function<void(TForm1 &)> &shown)
{
    // Before anything else, so that a logout or a kill finds the close prepared, also while
    // the box of a second copy is open.
    TerminationSignals terminationSignals;
    // Chosen once, before the window reads anything: the whole run keeps its files there.
    const QString dataFolder = ChooseDataFolder(application.arguments());
    if (dataFolder.isEmpty())
        return 2;
    DataFolderLock lock(dataFolder);
    if (!OpenDataFolder(dataFolder, lock))
        return 0;
    TForm1 form1(dataFolder);
    TAboutBox aboutBox(&form1);
    form1.setAboutBox(&aboutBox);
    terminationSignals.setMainWindow(&form1, [&form1] { return form1.FSpinEditsActive; });
    form1.show();
    if (shown)
        shown(form1);
    return application.exec();
}

} // namespace kalvix
