// The start of the data folder in the window's own process, on every platform: the box a
// second copy shows, and the leftovers of interrupted saves removed once the lock is held.

#include "DataFolderLock.h"
#include "Application.h"
#include "TestSupport.h"

#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

class DataFolderLockTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path() + QLatin1Char('/');
    }

    void cleanup() { m_dir.reset(); }

    // In the window's own process: the box a second copy shows, and the leftovers.
    void secondCopyShowsTheInformationBox()
    {
        QLockFile running(m_folder + "Kalvix.lock");
        QVERIFY(running.tryLock(0));
        QFile leftover(m_folder + "Kalvix.ini.ONKdtm");
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        BoxAnswerer boxes;
        DataFolderLock lock(m_folder);
        QVERIFY(!OpenDataFolder(m_folder, lock));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Программа уже запущена."));
        QVERIFY(QFile::exists(m_folder + "Kalvix.ini.ONKdtm"));
        running.unlock();
        QVERIFY(OpenDataFolder(m_folder, lock));
        QVERIFY(!QFile::exists(m_folder + "Kalvix.ini.ONKdtm"));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    DataFolderLockTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DataFolderLockTest.moc"
