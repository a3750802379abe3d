#include "PlatformWindow.h"

#include "MessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>

namespace kalvix {

void BringWindowForward(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    // A box waits over the window for an answer: it is what the user has to see.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window) {
        modal->raise();
        modal->activateWindow();
    }
}

TerminationSignals::Boxes ProgramBoxes()
{
    TerminationSignals::Boxes boxes;
    boxes.setToStandardError = &SetBoxesToStandardError;
    boxes.closeTop = [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return false;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        return true;
    };
    boxes.closeAllNow = [] {
        while (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            modal->hide();
        }
    };
    return boxes;
}

TerminationSignals::Window WindowToClose(QWidget *window, std::function<bool()> startedUp)
{
    const QPointer<QWidget> guarded(window);
    TerminationSignals::Window result;
    result.isOpen = [guarded] { return guarded && guarded->isVisible(); };
    result.close = [guarded] {
        if (guarded)
            guarded->close();
    };
    result.startedUp = std::move(startedUp);
    return result;
}

} // namespace kalvix
