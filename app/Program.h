#pragma once

// The program's run, as main() starts it: the termination signals, the choice and the start
// of the data folder, the main window with its about box, and the event loop.

#include <functional>

namespace kalvix {

class TApplication;
class TForm1;

// Gives the program's exit status. shown, when set, is called once the main window is
// shown: the program itself leaves it unset; a test of the program as a process of its own
// drives the window through it.
int RunProgram(TApplication &application, const std::function<void(TForm1 &)> &shown = {});

} // namespace kalvix
