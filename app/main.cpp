#include "About.h"
#include "Application.h"
#include "Form1.h"

int main(int argc, char *argv[])
{
    kalvix::TApplication application(argc, argv);
    kalvix::TForm1 form1;
    kalvix::TAboutBox aboutBox(&form1);
    form1.setAboutBox(&aboutBox);
    form1.show();
    return application.exec();
}
