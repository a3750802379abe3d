#include "QtTestMain.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kalvix::testing {

namespace {

struct TestProgramMode
{
    const char *option = nullptr;
    int (*run)(int &argc, char **argv) = nullptr;
};

// Filled from the test file's static initialisers, which may run before or after this
// file's: function-local, so they exist by the first call.
QtTestProgram &registeredProgram()
{
    static QtTestProgram program;
    return program;
}

TestProgramMode &registeredMode()
{
    static TestProgramMode mode;
    return mode;
}

[[noreturn]] void refuse(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

bool SetQtTestProgram(const QtTestProgram &program)
{
    if (registeredProgram().makeTest)
        refuse("a test program runs one test object");
    registeredProgram() = program;
    return true;
}

bool SetTestProgramMode(const char *option, int (*run)(int &argc, char **argv))
{
    if (registeredMode().run)
        refuse("a test program has one mode of its own");
    registeredMode() = { option, run };
    return true;
}

} // namespace kalvix::testing

int main(int argc, char *argv[])
{
    using namespace kalvix::testing;
    const TestProgramMode &mode = registeredMode();
    if (mode.run && argc > 1 && std::strcmp(argv[1], mode.option) == 0)
        return mode.run(argc, argv);

    const QtTestProgram &program = registeredProgram();
    if (!program.makeTest)
        refuse("no test object: the test file ends with KALVIX_TEST_MAIN");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A desktop theme inherited from the session makes native dialogs hang, even offscreen.
    qputenv("QT_QPA_PLATFORMTHEME", "");
    const std::unique_ptr<QCoreApplication> application = program.makeApplication(argc, argv);
    // As QTEST_MAIN does: a point is the same number of pixels on every screen.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    int result = 0;
    {
        // Made once the application exists, and gone before it goes.
        const std::unique_ptr<QObject> test = program.makeTest();
        result = QTest::qExec(test.get(), argc, argv);
    }
    return result;
}
