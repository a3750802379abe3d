#include "Application.h"
#include "Program.h"

int main(int argc, char *argv[])
{
    kalvix::TApplication application(argc, argv);
    return kalvix::RunProgram(application);
}
