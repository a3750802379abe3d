// The data folder's thread: a job that ends in time is the caller's as if it had run on its
// own thread; one that does not (a share that stopped answering, played by a job waiting
// on a latch) leaves the caller free, hands its result over later on the caller's thread,
// and the folder is said not to answer while it hangs and to answer again afterwards.

#include "FolderThread.h"
#include "QtTestMain.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <future>

using namespace kalvix;
using namespace std::chrono_literals;

class FolderThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void aJobInTimeIsDoneBeforeRunReturns()
    {
        FolderThread folder;
        Qt::HANDLE jobThread = nullptr;
        int result = 0;
        bool done = false;
        QVERIFY(folder.run([&] { jobThread = QThread::currentThreadId(), result = 42; },
            [&] { done = true; }, this));
        QVERIFY(done);
        QCOMPARE(result, 42);
        QVERIFY(jobThread != QThread::currentThreadId());
        QVERIFY(folder.isAnswering());
    }

    void aLateJobLeavesTheCallerFreeAndIsHandedOverAfterwards()
    {
        FolderThread folder;
        QSignalSpy answering(&folder, &FolderThread::answeringChanged);
        std::promise<void> shareBack;
        std::shared_future<void> back = shareBack.get_future().share();
        std::atomic<int> written = 0;
        Qt::HANDLE doneThread = nullptr;
        bool handedOver = false;

        QVERIFY(!folder.run([back, &written] { back.wait(), written = 1; },
            [&] { handedOver = true, doneThread = QThread::currentThreadId(); }, this, 50ms));
        QVERIFY(!handedOver);
        QVERIFY(folder.isBusy());
        // A second job waits its turn behind the first and is late too.
        std::atomic<int> order = 0;
        QVERIFY(!folder.run([&] { order = written.load(); }, [] {}, this, 50ms));

        // Past the silence the window is told; the share comes back; the results come in
        // order, on this thread, and the folder answers again.
        QTRY_COMPARE_WITH_TIMEOUT(answering.count(), 1, 5000);
        QCOMPARE(answering.at(0).at(0).toBool(), false);
        QVERIFY(!folder.isAnswering());
        shareBack.set_value();
        QTRY_VERIFY_WITH_TIMEOUT(handedOver, 5000);
        QCOMPARE(doneThread, QThread::currentThreadId());
        QVERIFY(folder.waitForIdle(5000ms));
        QCOMPARE(order.load(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(answering.count(), 2, 5000);
        QCOMPARE(answering.at(1).at(0).toBool(), true);
        QVERIFY(folder.isAnswering());
    }

    void aLateResultForAContextThatIsGoneIsDropped()
    {
        FolderThread folder;
        std::promise<void> shareBack;
        std::shared_future<void> back = shareBack.get_future().share();
        bool handedOver = false;
        auto context = std::make_unique<QObject>();
        QVERIFY(
            !folder.run([back] { back.wait(); }, [&] { handedOver = true; }, context.get(), 20ms));
        context.reset();
        shareBack.set_value();
        QVERIFY(folder.waitForIdle(5000ms));
        QCoreApplication::processEvents();
        QVERIFY(!handedOver);
    }

    void aCallerThatAnsweredWithoutTheFolderHasItSaidAtOnce()
    {
        FolderThread folder;
        QSignalSpy answering(&folder, &FolderThread::answeringChanged);
        std::promise<void> shareBack;
        std::shared_future<void> back = shareBack.get_future().share();
        QVERIFY(!folder.isLate());
        QVERIFY(!folder.run([back] { back.wait(); }, [] {}, this, 20ms));
        // Behind a late job a new one cannot be quicker: a caller need not wait for it.
        QVERIFY(folder.isLate());
        QVERIFY(folder.isAnswering());

        folder.tellNotAnswering();
        QCOMPARE(answering.count(), 1);
        QCOMPARE(answering.at(0).at(0).toBool(), false);
        QVERIFY(!folder.isAnswering());
        // Past the silence it is not said a second time.
        QTest::qWait(2500);
        QCOMPARE(answering.count(), 1);

        shareBack.set_value();
        QVERIFY(folder.waitForIdle(5000ms));
        QVERIFY(!folder.isLate());
        QTRY_COMPARE_WITH_TIMEOUT(answering.count(), 2, 5000);
        QCOMPARE(answering.at(1).at(0).toBool(), true);
        QVERIFY(folder.isAnswering());
    }

    void aJobThatThrowsEndsOnlyItself()
    {
        FolderThread folder;
        bool done = false;
        QVERIFY(
            folder.run([] { throw std::runtime_error("share gone"); }, [&] { done = true; }, this));
        QVERIFY(done);
        int after = 0;
        QVERIFY(folder.run([&] { after = 1; }, [] {}, this));
        QCOMPARE(after, 1);
    }
};

KALVIX_TEST_MAIN(QCoreApplication, FolderThreadTest)

#include "FolderThreadTest.moc"
