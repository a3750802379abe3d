#include "About.h"
#include "Application.h"
#include "DataFolderLock.h"
#include "Form1.h"
#include "TerminationSignals.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    kalvix::TApplication application(argc, argv);
    // Before anything else, so that a logout or a kill finds the close prepared, also while
    // the box of a second copy is open.
    kalvix::TerminationSignals terminationSignals;
    const QString dataDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    kalvix::DataFolderLock lock(dataDir);
    if (!kalvix::OpenDataFolder(dataDir, lock))
        return 0;
    kalvix::TForm1 form1(dataDir);
    kalvix::TAboutBox aboutBox(&form1);
    form1.setAboutBox(&aboutBox);
    terminationSignals.setMainWindow(&form1, [&form1] { return form1.FSpinEditsActive; });
    form1.show();
    return application.exec();
}
