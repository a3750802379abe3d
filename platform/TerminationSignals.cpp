#include "TerminationSignals.h"

#include "ErrorGuard.h"

#include <QTimer>

#include <cstdlib>

namespace kalvix {

void TerminationSignals::setMainWindow(Window window)
{
    m_window = std::move(window);
    m_windowSet = true;
    if (m_closing)
        QTimer::singleShot(0, this, Guarded(this, &TerminationSignals::closeStep));
}

void TerminationSignals::requestClose(int number)
{
    if (m_closing) {
        if (m_firstSignal.elapsed() < kSameRequestMs)
            return; // the same request, already under way
        if (m_beforeHardEnd)
            m_beforeHardEnd();
        if (m_hardEnd)
            m_hardEnd(128 + number);
        else
            std::_Exit(128 + number);
        return;
    }
    m_closing = true;
    m_firstSignal.start();
    if (m_boxes.setToStandardError)
        m_boxes.setToStandardError(true);
    closeStep();
}

// Boxes first: each one is closed as its close button would, and the step comes back
// once the box's own loop has ended, so that the window is closed outside every box.
void TerminationSignals::closeStep()
{
    if (m_boxes.closeTop && m_boxes.closeTop()) {
        QTimer::singleShot(0, this, Guarded(this, &TerminationSignals::closeStep));
        return;
    }
    if (windowOpen()) {
        if (m_window.startedUp && !m_window.startedUp()) {
            QTimer::singleShot(20, this, Guarded(this, &TerminationSignals::closeStep));
            return;
        }
        if (m_window.close)
            m_window.close();
        // A close the window refused leaves the program running: a later request is a
        // first one again, and the boxes are back.
        if (windowOpen())
            endClosing();
        return;
    }
    // Before there is a window (a box of the start is open) the close waits for it.
    if (!m_windowSet)
        return;
    endClosing();
}

void TerminationSignals::endClosing()
{
    m_closing = false;
    if (m_boxes.setToStandardError)
        m_boxes.setToStandardError(false);
}

} // namespace kalvix
