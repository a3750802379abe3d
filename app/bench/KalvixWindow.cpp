// The program's own start, as main() runs it: the application, the choice of the data
// folder, its lock and the running-copy listener, the main window shown and its start-up
// sequence finished.

#include "DataFolder.h"
#include "Form1.h"
#include "Program.h"
#include "StartupProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    // The run keeps its files out of the user's: the user's folders of settings and of
    // recovery files are the run's own, and in them the data folder is the one a clerk
    // chose once (a start as most are: no "--data", the kept choice read). Making them and
    // writing that choice is the probe's own work, timed so that the script can take it off.
    const long long preparing = NowNs();
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QString dataFolder = home.path() + QStringLiteral("/data");
    QDir().mkpath(dataFolder);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/share")));
    QCoreApplication::setApplicationName(QStringLiteral("Kalvix"));
    kalvix::SetChosenDataFolder(dataFolder);
    const long long preparationNs = NowNs() - preparing;
    return kalvix::RunProgram(argc, argv, [preparationNs](kalvix::TForm1 &form1) {
        QObject::connect(&form1, &kalvix::TForm1::startUpFinished, &form1, [preparationNs] {
            PrintStartupProbe(preparationNs);
            QCoreApplication::exit(0);
        });
        QTimer::singleShot(5000, &form1, [] { QCoreApplication::exit(1); });
    });
}
