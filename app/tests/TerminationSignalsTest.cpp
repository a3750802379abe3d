// The close on SIGTERM, SIGINT and SIGHUP in the test's own process: signals within 2
// seconds of the first are one request, a later one ends at once with the lock given back
// first, boxes say their text on the standard error stream while the close runs, an open
// box is closed before the window, and a refused close brings the boxes back.

#include "TerminationSignals.h"
#include "MessageBoxes.h"
#include "PlatformWindow.h"
#include "QtTestMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <vector>

using namespace kalvix;

namespace {

class RefusingWindow : public QWidget
{
public:
    bool refuse = false;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        event->setAccepted(!refuse);
    }
};

} // namespace

class TerminationSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SetBoxesToStandardError(false); }

    // The close waits for the start-up; meanwhile signals within 2 s change nothing, one
    // after them ends the program at once, the lock first.
    void aLaterSignalEndsAtOnce()
    {
        TerminationSignals termination;
        termination.setBoxes(ProgramBoxes());
        RefusingWindow window;
        window.show();
        bool startedUp = false;
        std::vector<std::string> steps;
        termination.setMainWindow(WindowToClose(&window, [&startedUp] { return startedUp; }));
        termination.setBeforeHardEnd([&steps] { steps.push_back("lock released"); });
        termination.setHardEnd([&steps](int status) { steps.push_back(std::to_string(status)); });

        std::raise(SIGTERM);
        QTRY_VERIFY(BoxesGoToStandardError());
        std::raise(SIGHUP);
        QTest::qWait(200);
        QVERIFY(steps.empty());
        QVERIFY(window.isVisible());

        QTest::qWait(int(TerminationSignals::kSameRequestMs));
        std::raise(SIGINT);
        QTRY_COMPARE(steps, (std::vector<std::string> { "lock released", "130" }));

        // The start-up ends: the close the first signal asked for happens.
        startedUp = true;
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(window.closeRequests, 1);
    }

    // A window that refuses the close stays open, its boxes shown again; a later signal
    // is a first one again.
    void aRefusedCloseBringsTheBoxesBack()
    {
        TerminationSignals termination;
        termination.setBoxes(ProgramBoxes());
        RefusingWindow window;
        window.refuse = true;
        window.show();
        std::vector<int> hardEnds;
        termination.setMainWindow(WindowToClose(&window, [] { return true; }));
        termination.setHardEnd([&hardEnds](int status) { hardEnds.push_back(status); });
        std::raise(SIGTERM);
        QTRY_COMPARE(window.closeRequests, 1);
        QVERIFY(!BoxesGoToStandardError());
        QTest::qWait(int(TerminationSignals::kSameRequestMs) + 100);
        std::raise(SIGTERM);
        QTRY_COMPARE(window.closeRequests, 2);
        QVERIFY(hardEnds.empty());
        QVERIFY(window.isVisible());
    }

    // A signal before there is a window (a box of the start is open) closes the box, and
    // the window once it comes.
    void aSignalBeforeTheWindowClosesItWhenItComes()
    {
        TerminationSignals termination;
        termination.setBoxes(ProgramBoxes());
        std::raise(SIGTERM);
        QTRY_VERIFY(BoxesGoToStandardError());
        RefusingWindow window;
        window.show();
        termination.setMainWindow(WindowToClose(&window, [] { return true; }));
        QTRY_VERIFY(!window.isVisible());
    }

    // A box open over the window when the signal comes is closed first, as its close
    // button would, and its caller goes on; the window closes after it.
    void anOpenBoxIsClosedBeforeTheWindow()
    {
        TerminationSignals termination;
        termination.setBoxes(ProgramBoxes());
        RefusingWindow window;
        window.show();
        termination.setMainWindow(WindowToClose(&window, [] { return true; }));
        bool boxShown = false;
        std::vector<ConfirmAnswer> answers;
        QTimer signalOnceTheBoxIsOpen;
        connect(&signalOnceTheBoxIsOpen, &QTimer::timeout, [&] {
            if (!QApplication::activeModalWidget())
                return;
            boxShown = true;
            signalOnceTheBoxIsOpen.stop();
            std::raise(SIGTERM);
        });
        signalOnceTheBoxIsOpen.start(10);
        QTimer::singleShot(0, [&] {
            answers.push_back(ConfirmYesNo(&window, QStringLiteral("Сохранить протокол?")));
        });
        QTRY_COMPARE(answers, std::vector<ConfirmAnswer> { ConfirmAnswer::Cancel });
        QVERIFY(boxShown);
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(window.closeRequests, 1);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // While boxes go to the standard error stream none is shown, and each is answered as
    // if it had been closed.
    void boxesWithoutAPerson()
    {
        SetBoxesToStandardError(true);
        ShowErrorBox(nullptr, QStringLiteral("Unable to write to /x/Kalvix.ini"));
        ShowInformationBox(nullptr, QStringLiteral("Программа уже запущена."));
        QVERIFY(!ConfirmOkCancel(nullptr, QStringLiteral("Вы действительно желаете очистить?")));
        QCOMPARE(ConfirmYesNoCancel(nullptr, QStringLiteral("Сохранить протокол?")),
            ConfirmAnswer::Cancel);
        QCOMPARE(ConfirmYesNo(nullptr, QStringLiteral("Восстановить?")), ConfirmAnswer::Cancel);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

KALVIX_TEST_MAIN(QApplication, TerminationSignalsTest)

#include "TerminationSignalsTest.moc"
