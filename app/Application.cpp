#include "Application.h"

#include "Icons.h"
#include "MessageBoxes.h"
#include "zuCalend.h"

#include <exception>

namespace kalvix {

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kalvix"));
    setWindowIcon(ProgramIcon());
    // The holiday calendar saves the shown month when the window is destroyed, after the
    // event loop has ended; a failure there is still shown, as any other error is.
    zuCalendar::setDestructorErrorHandler([](const std::exception &error) {
        ShowErrorBox(nullptr, QString::fromUtf8(error.what()));
    });
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowErrorBox(activeWindow(), QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(activeWindow(), QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace kalvix
