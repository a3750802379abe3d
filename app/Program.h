#pragma once

// The program's run, as main() starts it: the application, the close on signals, the choice
// of the data folder and its lock, the main window and the about box, and the event loop.

#include <functional>

namespace kalvix {

class TForm1;

// Gives the program's exit status (2 when "--data" names no folder). onShown, when set, runs
// once the main window has been shown (the process tests drive the window from there).
int RunProgram(int &argc, char **argv, const std::function<void(TForm1 &)> &onShown = {});

} // namespace kalvix
