#include "ErrorGuard.h"

#include <cstdio>

namespace kalvix {

namespace {

ErrorReporter &reporter()
{
    static ErrorReporter current;
    return current;
}

void writeToStandardError(const std::string &message) noexcept
{
    std::fprintf(stderr, "%s\n", message.c_str());
}

} // namespace

void SetErrorReporter(ErrorReporter newReporter)
{
    reporter() = std::move(newReporter);
}

void ReportError(const std::string &message) noexcept
{
    try {
        if (reporter()) {
            reporter()(message);
            return;
        }
    } catch (...) {
    }
    writeToStandardError(message);
}

} // namespace kalvix
