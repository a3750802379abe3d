#include "About.h"
#include "Application.h"
#include "DataFolder.h"
#include "Form1.h"

int main(int argc, char *argv[])
{
    kalvix::TApplication application(argc, argv);
    // Chosen once, before the window reads anything: the whole run keeps its files there.
    const QString dataFolder = kalvix::ChooseDataFolder();
    kalvix::TForm1 form1(dataFolder);
    kalvix::TAboutBox aboutBox(&form1);
    form1.setAboutBox(&aboutBox);
    form1.show();
    return application.exec();
}
