#include "TerminationSignals.h"

#include "ErrorGuard.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace kalvix {

void TerminationSignals::requestClose()
{
    m_closing = true;
    closeStep();
}

// Boxes first: each one is closed as its close button would, and the step comes back
// once the box's own loop has ended, so that the window is closed outside every box.
void TerminationSignals::closeStep()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(0, this, Guarded(this, &TerminationSignals::closeStep));
        return;
    }
    if (m_window && m_window->isVisible()) {
        if (m_startedUp && !m_startedUp()) {
            QTimer::singleShot(20, this, Guarded(this, &TerminationSignals::closeStep));
            return;
        }
        m_window->close();
        // A close the window refused leaves the program running: a later signal is a
        // first one again.
        if (m_window && m_window->isVisible())
            m_closing = false;
        return;
    }
    m_closing = false;
}

} // namespace kalvix
