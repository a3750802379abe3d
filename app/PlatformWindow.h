#pragma once

// The window's side of what the platform's parts ask of it: a second start brings the
// running copy's window forward (RunningCopy.h), and a close requested from outside closes
// its boxes and then the window (TerminationSignals.h). Those parts know no widgets; these
// are the hooks they are given.

#include "TerminationSignals.h"

#include <functional>

class QWidget;

namespace kalvix {

// Shows, raises and activates window, bringing it back from the task bar; a modal box open
// over it comes forward with it.
void BringWindowForward(QWidget *window);

// The program's boxes (MessageBoxes.h and every other modal dialog) for a close from
// outside: the boxes said on the standard error stream, the topmost one closed as its close
// button would (a dialog rejected), or all of them at once.
TerminationSignals::Boxes ProgramBoxes();

// window for a close from outside, while it exists; startedUp tells whether its start-up
// has ended.
TerminationSignals::Window WindowToClose(QWidget *window, std::function<bool()> startedUp);

} // namespace kalvix
