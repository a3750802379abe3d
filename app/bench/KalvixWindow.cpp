// The program's own start: the main window shown and its start-up sequence finished.

#include "About.h"
#include "Application.h"
#include "Form1.h"
#include "StartupProbe.h"

#include <QTemporaryDir>
#include <QTest>

int main(int argc, char *argv[])
{
    kalvix::TApplication application(argc, argv);
    QTemporaryDir appDir; // settings and year files of the run stay out of the build tree
    kalvix::TForm1 form1(appDir.path() + QLatin1Char('/'));
    kalvix::TAboutBox aboutBox(&form1);
    form1.setAboutBox(&aboutBox);
    form1.show();
    if (!QTest::qWaitForWindowExposed(&form1)
        || !QTest::qWaitFor([&form1] { return form1.FSpinEditsActive; }, 5000))
        return 1;
    PrintStartupProbe();
    return 0;
}
