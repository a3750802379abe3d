#pragma once

// The application object of the calendar's widget tests. Like the program's own, it takes
// the errors the handlers report (a year file that cannot be read, reported from the event
// loop) and, as a last resort, those that leave an event handler, so that a test can see
// which message would have been shown. Beside it, the
// message a direct call fails with, and a count of the paint events a widget receives.

#include "Error.h"
#include "ErrorGuard.h"
#include "QtTestMain.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <exception>
#include <functional>

namespace kalvix::testing {

class ErrorCatchingApplication : public QApplication
{
public:
    ErrorCatchingApplication(int &argc, char **argv)
        : QApplication(argc, argv)
    {
        SetErrorReporter(
            [](const std::string &message) { errors().append(QString::fromUtf8(message)); });
    }
    ~ErrorCatchingApplication() override { SetErrorReporter({}); }

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception &error) {
            errors().append(QString::fromUtf8(error.what()));
            return false;
        }
    }

    // The messages caught so far, oldest first; taking them empties the list.
    static QStringList takeErrors()
    {
        QStringList taken = errors();
        errors().clear();
        return taken;
    }

private:
    static QStringList &errors()
    {
        static QStringList list;
        return list;
    }
};

// The message of the kalvix::Error the action throws, or "(no error)".
inline QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(no error)");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace kalvix::testing

// The test program runs in the error-catching application.
#define KALVIX_CALENDAR_TEST_MAIN(TestObject)                                                      \
    KALVIX_TEST_MAIN(kalvix::testing::ErrorCatchingApplication, TestObject)
