// A data folder that stops answering, as the clerk sees it: played by a job of the data
// folder's thread that waits on a latch the test opens. The window goes on, its bottom bar
// says the folder does not answer, a mark made meanwhile shows and is saved when the folder
// answers; a close that cannot wait keeps the marks for the next start, which puts them back.

#include "FolderThread.h"
#include "Form1.h"
#include "HolidayMarksRecovery.h"
#include "StoppedFolder.h"
#include "TestFileSystem.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <future>
#include <memory>

using namespace kalvix;
using namespace kalvix::testing;
using namespace std::chrono_literals;
using StoppedFolder = kalvix::testing::StoppedFolderOf<kalvix::FolderThread>;

namespace {

// Compared with the bottom bar as a whole, so a change of even one character in the window's
// wording fails the test.
const QString kSilent = QStringLiteral("Папка данных не отвечает: изменения сохранятся позже.");

} // namespace

// Plays a start, a mark and a close against a data folder whose thread is held up, then a start
// that finds marks kept from before. Every test gets its own data folder and recovery folder from
// init(), opens the window through startWindow() and reads results both from the controls and from
// the year file on disk. The calendar is put on February before the folder is stopped, so the
// marks that follow stay within one month. A stopped folder has to answer before cleanup(), which
// waits for the folder's thread to fall idle.
class FolderSilenceTest : public QObject
{
    Q_OBJECT

private:
    // A missing file reads as empty, so an empty result here means that no mark has reached the
    // disk.
    QByteArray yearFile() const
    {
        QFile file(m_fixture->filePath(QStringLiteral("YE1999.czu")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The recovery folder is set before the window is shown, because the start itself looks there
    // for kept marks. A QVERIFY that fails in this helper leaves the helper alone; the calling
    // test runs on.
    void startWindow()
    {
        m_form = std::make_unique<TForm1>(m_fixture->dataFolder());
        m_form->setRecoveryFolder(m_recovery->dir());
        m_form->show();
        QVERIFY(QTest::qWaitFor([this] { return m_form->isStartUpFinished(); }, 10000));
        QVERIFY(ActivateWindow(m_form.get()));
    }

    void showOnCalendar(const QDate &date)
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(date);
    }

    // F7 marks the date shown, so the date is set first: with 10 February shown, the month's count
    // goes from 0 to 1.
    void markOnCalendar(const QDate &date)
    {
        auto *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        calendar->setShownDate(date);
        QVERIFY(ActivateWindow(m_form.get()));
        calendar->setFocus();
        QTest::keyClick(calendar, Qt::Key_F7);
    }

    QString bar() const { return control<QLabel>(m_form, "Label10")->text(); }
    QString holidaysShown() const { return control<QLineEdit>(m_form, "Edit7")->text(); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>(QDate(1999, 3, 5));
        QVERIFY(m_fixture->isValid());
        m_recovery = std::make_unique<ScratchDirectory>();
        QVERIFY(m_recovery->isValid());
        QDir::setCurrent(m_fixture->path());
    }

    // The order matters: the window goes first, then the folder's thread finishes its jobs and the
    // events already queued are delivered, and after that the folders those jobs may use are
    // removed.
    void cleanup()
    {
        m_form.reset();
        QVERIFY(FolderThread::instance().waitForIdle(10s));
        QCoreApplication::processEvents();
        m_fixture.reset();
        m_recovery.reset();
    }

    void aMarkWhileTheFolderDoesNotAnswerIsShownAndSavedWhenItAnswers()
    {
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(1999, 2, 1));
        const QString before = bar();
        auto share = std::make_unique<StoppedFolder>();
        markOnCalendar(QDate(1999, 2, 10));
        // The bar changes some time after the mark, hence the wait; the count and the calendar are
        // then checked at once, since they do not depend on the save.
        QTRY_COMPARE_WITH_TIMEOUT(bar(), kSilent, 5000);
        QCOMPARE(holidaysShown(), QStringLiteral("1"));
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(10));
        QCOMPARE(yearFile(), QByteArray());
        // A second mark while the first save waits: both go when the folder answers.
        markOnCalendar(QDate(1999, 2, 11));
        QCOMPARE(holidaysShown(), QStringLiteral("2"));
        share->answer();
        QTRY_COMPARE_WITH_TIMEOUT(yearFile(), QByteArray("02:> 10 11\r\n"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(bar(), before, 5000);
        // The silence was told in the bar alone: no box interrupted the clerk.
        QVERIFY(boxes.boxes().empty());
    }

    void aCloseOnAFolderThatDoesNotAnswerKeepsTheMarksForTheNextStart()
    {
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(1999, 2, 1));
        auto share = std::make_unique<StoppedFolder>();
        markOnCalendar(QDate(1999, 2, 10));
        QCOMPARE(holidaysShown(), QStringLiteral("1"));
        // The close succeeds although the folder is still stopped; the one box names the month not
        // saved and the recovery file that holds its marks.
        QVERIFY(m_form->close());
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        const ShownBox &box = boxes.boxes().front();
        QCOMPARE(box.caption, QStringLiteral("Information"));
        QVERIFY2(box.text.startsWith(QStringLiteral(
                     "Папка данных не отвечает: отметки праздников за 02.1999 не сохранены.")),
            qPrintable(box.text));
        const QStringList kept = MarksRecoveryFiles(m_recovery->dir());
        QCOMPARE(kept.size(), 1);
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(kept.front())), qPrintable(box.text));
        std::vector<MonthMarksChange> changes;
        QCOMPARE(ReadMarksRecoveryFile(kept.front(), changes), MarksRecoveryRead::Read);
        QCOMPARE(changes.size(), std::size_t(1));
        QCOMPARE(changes[0].Marks.Holidays, HolidayBit(10));
        QCOMPARE(yearFile(), QByteArray());
        // The window is destroyed while the folder is still silent, so this too is tried without
        // its answer. The answer then frees the thread for cleanup().
        m_form.reset();
        share->answer();
    }

    void theNextStartPutsKeptMarksBackOnTheFileAsItIsNow()
    {
        // Another clerk marked the 3rd since; a file that cannot be read is offered for
        // deletion first, being the newest.
        QFile file(m_fixture->filePath(QStringLiteral("YE1999.czu")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("02:> 3\r\n");
        file.close();
        MonthMarksChange change { QFileInfo(file).absoluteFilePath(), 1999, 2, 28, {}, {} };
        // Day 10 is in the kept marks alone and day 3 in the year file alone, so "3 10" afterwards
        // shows that the two were joined, not that one replaced the other.
        change.Marks.Holidays = HolidayBit(10);
        const QString kept = KeepMarksForRecovery(
            m_recovery->dir(), { change }, QDateTime(QDate(1999, 3, 5), QTime(9, 30)));
        QVERIFY(!kept.isEmpty());
        // The year 2999 in the name puts this file ahead of the one kept in 1999, which fixes the
        // order of the two boxes checked below.
        const QString broken
            = m_recovery->dir() + QStringLiteral("Kalvix-marks-29991231-000000.txt");
        QFile garbage(broken);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("02:> 1\r\n");
        garbage.close();

        // In place before the start, which asks both questions: Yes to the first deletes the
        // unreadable file, Yes to the second puts the marks back.
        BoxAnswerer boxes(QMessageBox::Yes);
        startWindow();
        // March, shown at the start and left for February, keeps its line as any month left.
        QTRY_COMPARE(yearFile(), QByteArray("02:> 3 10\r\n03:>\r\n"));
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        QVERIFY2(boxes.boxes()[0].text.startsWith(
                     QStringLiteral("Файл восстановления отметок праздников")),
            qPrintable(boxes.boxes()[0].text));
        QCOMPARE(boxes.boxes()[1].text,
            QStringLiteral("Вернуть несохранённые отметки праздников за 02.1999 от 05.03.1999 "
                           "09:30:00? Они будут сохранены в файл праздников папки данных."));
        // The test itself turned no page: the start opened the calendar on the month whose marks
        // it put back.
        QCOMPARE(control<QTabWidget>(m_form, "TN1")->currentIndex(), 2);
        auto *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        QCOMPARE(calendar->ShownDate(), QDate(1999, 2, 1));
        QVERIFY(calendar->IsHoliday(3) && calendar->IsHoliday(10));
        QCOMPARE(holidaysShown(), QStringLiteral("2"));
        QVERIFY(MarksRecoveryFiles(m_recovery->dir()).isEmpty());
        QVERIFY(!QFile::exists(broken));
    }

private:
    // Members are destroyed in reverse order, so the window goes before the two folders it works
    // in.
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<ScratchDirectory> m_recovery;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(FolderSilenceTest)

#include "FolderSilenceTest.moc"
