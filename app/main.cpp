#include "Program.h"

int main(int argc, char *argv[])
{
    return kalvix::RunProgram(argc, argv);
}
