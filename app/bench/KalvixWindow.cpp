// The program's own start: the main window shown and its start-up sequence finished.

#include "About.h"
#include "Application.h"
#include "Form1.h"
#include "StartupProbe.h"

#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    kalvix::TApplication application(argc, argv);
    QTemporaryDir appDir; // settings and year files of the run stay out of the build tree
    kalvix::TForm1 form1(appDir.path() + QLatin1Char('/'));
    kalvix::TAboutBox aboutBox(&form1);
    form1.setAboutBox(&aboutBox);
    form1.show();
    return RunUntilStartupProbe(application, [&form1](const std::function<void()> &probe) {
        QObject::connect(&form1, &kalvix::TForm1::startUpFinished, &form1, probe);
    });
}
