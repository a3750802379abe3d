// The program's own start, as main() runs it: the application, the choice of the data
// folder, its lock and the running-copy listener, the main window shown and its start-up
// sequence finished.

#include "Form1.h"
#include "Program.h"
#include "StartupProbe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

int main(int argc, char *argv[])
{
    // The run keeps its files out of the user's: its data folder is named as a user may
    // name one ("--data", which also keeps that choice), and the user's folders of settings
    // and recovery files are the run's own.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QString dataFolder = home.path() + QStringLiteral("/data");
    QDir().mkpath(dataFolder);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/share")));
    QByteArray dataOption("--data");
    QByteArray dataValue = QFile::encodeName(dataFolder);
    std::vector<char *> arguments(argv, argv + argc);
    arguments.push_back(dataOption.data());
    arguments.push_back(dataValue.data());
    arguments.push_back(nullptr);
    int count = argc + 2;
    return kalvix::RunProgram(count, arguments.data(), [](kalvix::TForm1 &form1) {
        QObject::connect(&form1, &kalvix::TForm1::startUpFinished, &form1, [] {
            PrintStartupProbe();
            QCoreApplication::exit(0);
        });
        QTimer::singleShot(5000, &form1, [] { QCoreApplication::exit(1); });
    });
}
