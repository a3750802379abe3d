#include "TerminationSignals.h"

#include "ErrorGuard.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <csignal>

// Windows: a log-off or a shut-down asks every program whether the session may end
// (WM_QUERYENDSESSION, Qt's commitDataRequest), then tells it that it ends
// (WM_ENDSESSION, Qt's aboutToQuit), after which the system ends the process whatever it
// is doing. The close starts at the question, as a signal starts it on Linux; whatever of
// it has not run by the end (a box whose loop had not given the step back yet) is done
// there and then, since the event loop gets no later turn.

namespace kalvix {

struct TerminationSignals::Listener
{
    QMetaObject::Connection question;
    QMetaObject::Connection end;
};

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
    , m_listener(std::make_unique<Listener>())
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application)
        return;
    m_listener->question = connect(
        application, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager &) {
            RunGuarded([this] {
                // Asked once per session end; the same request as a signal's on Linux.
                if (!m_closing)
                    requestClose(SIGTERM);
            });
        },
        Qt::DirectConnection);
    m_listener->end = connect(
        application, &QCoreApplication::aboutToQuit, this,
        [this] {
            RunGuarded([this] {
                if (!m_closing || !windowOpen())
                    return;
                if (m_boxes.closeAllNow)
                    m_boxes.closeAllNow();
                if (m_window.close)
                    m_window.close();
            });
        },
        Qt::DirectConnection);
}

TerminationSignals::~TerminationSignals()
{
    disconnect(m_listener->question);
    disconnect(m_listener->end);
}

} // namespace kalvix
