#pragma once

// The one guard at the edge of every handler that Qt calls (a slot connected to a signal,
// an event override that can fail): an error raised inside never travels on through Qt's
// own frames, which do not promise to survive an exception. It is handed to the error
// reporter instead, which the application sets to show the "Error" box.

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace kalvix {

using ErrorReporter = std::function<void(const std::string &message)>;

// Until one is set, errors are written to the standard error stream.
void SetErrorReporter(ErrorReporter reporter);
// Never throws: a reporter that fails is reduced to the standard error stream.
void ReportError(const std::string &message) noexcept;

// Runs the action; true when it ended without an error, false when its error was reported.
template <typename Action> bool RunGuarded(Action &&action) noexcept
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception &error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("Unknown error");
    }
    return false;
}

// A slot for connect(): the member function, run inside the guard.
template <typename Object, typename... Args>
auto Guarded(Object *object, void (Object::*method)(Args...))
{
    return [object, method](Args... args) { RunGuarded([&] { (object->*method)(args...); }); };
}

} // namespace kalvix
