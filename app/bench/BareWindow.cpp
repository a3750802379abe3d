// The reference: a bare Qt Widgets program that shows an empty window.

#include "StartupProbe.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(575, 337);
    window.show();
    // The window is up when it is first exposed; the filter hears it the moment it comes.
    return RunUntilStartupProbe(application, [&window](const std::function<void()> &probe) {
        window.windowHandle()->installEventFilter(new ProbeAtEvent(
            QEvent::Expose, [&window] { return window.windowHandle()->isExposed(); }, probe,
            &window));
    });
}
