#pragma once

// The one main() of every Qt Test program (QtTestMain.cpp). A program names its test
// object and the application it runs in with KALVIX_TEST_MAIN at the end of its file, where
// Qt's own tests write QTEST_MAIN; main() then puts the program on the offscreen platform
// with no desktop theme (unless the caller chose a platform), makes the application, runs
// the test object's slots and returns their result.
//
// A test that starts copies of its own program as something else (the program itself,
// say) names that mode with KALVIX_TEST_PROGRAM_MODE: a start whose first argument is the
// mode's option runs it instead, before any application exists.

#include <QCoreApplication>
#include <QObject>

#include <memory>

namespace kalvix::testing {

struct QtTestProgram
{
    std::unique_ptr<QCoreApplication> (*makeApplication)(int &argc, char **argv) = nullptr;
    std::unique_ptr<QObject> (*makeTest)() = nullptr;
};

// Each returns true, so that the macros can run it from a constant's initialiser; a
// second test object or mode in one program stops it at once.
bool SetQtTestProgram(const QtTestProgram &program);
bool SetTestProgramMode(const char *option, int (*run)(int &argc, char **argv));

} // namespace kalvix::testing

#define KALVIX_TEST_MAIN(ApplicationType, TestObject)                                              \
    namespace {                                                                                    \
    [[maybe_unused]] const bool kalvixTestProgramSet = kalvix::testing::SetQtTestProgram(          \
        { [](int &argc, char **argv) -> std::unique_ptr<QCoreApplication> {                        \
             return std::make_unique<ApplicationType>(argc, argv);                                 \
         },                                                                                        \
            []() -> std::unique_ptr<QObject> { return std::make_unique<TestObject>(); } });        \
    }

#define KALVIX_TEST_PROGRAM_MODE(option, run)                                                      \
    namespace {                                                                                    \
    [[maybe_unused]] const bool kalvixTestProgramModeSet                                           \
        = kalvix::testing::SetTestProgramMode(option, run);                                        \
    }
