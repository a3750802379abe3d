#include "RunningCopy.h"

#include "DataFolder.h"
#include "ErrorGuard.h"
#include "RunningCopyListener.h"

#include <QCryptographicHash>
#include <QDir>
#include <QThread>

namespace kalvix {

QString RunningCopySocketName(const QString &dataDir)
{
    // The same folder reached by another spelling (a link, a trailing separator) is the
    // same folder, and so the same name; asked as the lock asks it, on the data folder's
    // thread, so that a share that does not answer keeps no start waiting.
    const QString folder = CanonicalFolderName(dataDir);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QDir::homePath().toUtf8());
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(folder.toUtf8());
    return LocalSocketName(
        QStringLiteral("kalvix-") + QString::fromLatin1(hash.result().toHex().left(32)));
}

RunningCopyServer::RunningCopyServer(
    const QString &dataDir, std::function<void()> comeForward, QObject *parent)
    : QObject(parent)
    , m_name(RunningCopySocketName(dataDir))
    , m_comeForward(std::move(comeForward))
    , m_thread(new QThread(this))
{
    // The listener tells of a request on its own thread; the window comes forward on this
    // object's, once its event loop runs.
    m_listener = new Listener(m_name, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                RunGuarded([this] {
                    if (m_comeForward)
                        m_comeForward();
                });
            },
            Qt::QueuedConnection);
    });
    m_listener->moveToThread(m_thread);
    m_thread->start();
}

RunningCopyServer::~RunningCopyServer()
{
    // The listener and its sockets go on their own thread, then the thread ends.
    QMetaObject::invokeMethod(
        m_listener, [listener = m_listener] { delete listener; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

bool RunningCopyServer::listen()
{
    bool listening = false;
    QMetaObject::invokeMethod(
        m_listener, [this, &listening] { listening = m_listener->listen(); },
        Qt::BlockingQueuedConnection);
    return listening;
}

void RunningCopyServer::startListening()
{
    QMetaObject::invokeMethod(
        m_listener, [listener = m_listener] { listener->listen(); }, Qt::QueuedConnection);
}

} // namespace kalvix
