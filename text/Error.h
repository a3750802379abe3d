#pragma once

// The one exception type of the program: errors that no operation handles travel up to
// the application's top-level handler, which shows the message in an "Error" box and lets
// the program go on. The message is UTF-8 (it may carry a file path).

#include <stdexcept>
#include <string>

namespace kalvix {

class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace kalvix
