#pragma once

// The checks of the fuzz targets. A broken promise ends the run with abort(), which
// libFuzzer records as a crash and keeps the input of; the promise's words go to the
// standard error stream first, so that the log names what broke.

#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace kalvix::testing {

[[noreturn]] inline void Fail(const char *what)
{
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

// For input read line by line: the line (from 0) where it broke.
[[noreturn]] inline void Fail(const char *what, std::size_t inputLine)
{
    std::fprintf(stderr, "broken promise: %s (input line %zu)\n", what, inputLine);
    std::abort();
}

inline void Require(bool condition, const char *what)
{
    if (!condition)
        Fail(what);
}

} // namespace kalvix::testing
