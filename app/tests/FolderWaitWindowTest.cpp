// The window on a data folder that stops answering (played by StoppedFolder: the folder's
// thread held by a job until the test lets it go). A start shows the window and says so in
// the bar, with the calculation page on its defaults until the settings come, and then in
// the clerk's settings unless the clerk chose meanwhile; a close does not wait for the
// settings' write, which keeps the file as it was until the folder answers and then writes
// it; a count answers from what was read before with the bar saying that the folder does
// not answer, and gives no figure where nothing stands in for a year's holidays.

#include "CalcPage.h"
#include "FolderThread.h"
#include "Form1.h"
#include "HolidayYearReader.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "StoppedFolder.h"
#include "TermsPage.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;
using StoppedFolder = kalvix::testing::StoppedFolderOf<kalvix::FolderThread>;

namespace {

const QString kNotAnswering
    = QStringLiteral("Папка данных не отвечает: изменения сохранятся позже.");
const QString kBar = QStringLiteral("Правая кнопка мыши - МЕНЮ.");
const QByteArray kSettings = "[ANY]\r\nMode=2\r\nCondition=3\r\nWithoutHoliday=0\r\n";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class FolderWaitWindowTest : public QObject
{
    Q_OBJECT

private:
    QString bar() const { return control<QLabel>(m_form, "Label10")->text(); }
    int mode() const { return control<TRadioGroup>(m_form, "RadioGroup1")->ItemIndex(); }
    int condition() const { return control<TRadioGroup>(m_form, "RadioGroup2")->ItemIndex(); }
    bool withoutHolidays() const { return control<QCheckBox>(m_form, "CheckBox1")->isChecked(); }

    // A count of "Вычисления" by F3: from Edit1 on, days as given, in mode 0.
    void countFrom(const QString &date, int days)
    {
        QVERIFY(ActivateWindow(m_form.get()));
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        control<QLineEdit>(m_form, "Edit1")->setText(date);
        control<TSpinEdit>(m_form, "SpinEdit1")->setValue(days);
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
    }

private slots:
    void init()
    {
        // Every test starts as a fresh process would: nothing read of any year file yet.
        ForgetYearFileReads();
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isValid());
        QTRY_VERIFY(FolderThread::instance().isAnswering());
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    void aStartOnAStoppedFolderShowsTheWindowAndTheSettingsWhenTheyCome_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::newRow("a year of the built-in calendar") << QDate(2026, 12, 18);
        // The start's calculation steps no days: it needs no holidays, and shows no box for
        // the year the folder keeps back.
        QTest::newRow("a year the built-in calendar does not hold") << QDate(2031, 3, 5);
    }

    void aStartOnAStoppedFolderShowsTheWindowAndTheSettingsWhenTheyCome()
    {
        QFETCH(QDate, today);
        m_fixture.reset();
        m_fixture = std::make_unique<WindowFixture>(today);
        writeFile(m_fixture->filePath("Kalvix.ini"), kSettings);
        StoppedFolder stopped;
        BoxAnswerer boxes;
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        QVERIFY(m_form->isVisible());
        QCOMPARE(bar(), kNotAnswering);
        // The defaults meanwhile, as on a start without a settings file.
        QCOMPARE(mode(), 0);
        QCOMPARE(condition(), 1);
        QVERIFY(withoutHolidays());

        QVERIFY(stopped.answer());
        QTRY_COMPARE(mode(), 2);
        QCOMPARE(condition(), 3);
        QVERIFY(!withoutHolidays());
        QTRY_COMPARE(bar(), kBar);
        QVERIFY(boxes.boxes().empty());
    }

    void theClerksChoiceMadeMeanwhileWinsOverLateSettings()
    {
        writeFile(m_fixture->filePath("Kalvix.ini"), kSettings);
        StoppedFolder stopped;
        BoxAnswerer boxes;
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(0);
        QVERIFY(stopped.answer());
        QTRY_COMPARE(bar(), kBar);
        QCOMPARE(mode(), 0);
        QCOMPARE(condition(), 0);
        // Read all the same: the close writes what the page shows.
        QVERIFY(m_form->close());
        QVERIFY(FolderThread::instance().waitForIdle(std::chrono::seconds(10)));
        QCOMPARE(readFile(m_fixture->filePath("Kalvix.ini")),
            QByteArray("[ANY]\r\nMode=0\r\nCondition=0\r\nWithoutHoliday=1\r\n"));
        QVERIFY(boxes.boxes().empty());
    }

    void aCloseOnAStoppedFolderWritesTheSettingsWhenItAnswers()
    {
        writeFile(m_fixture->filePath("Kalvix.ini"), kSettings);
        BoxAnswerer boxes;
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        QCOMPARE(mode(), 2);
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(1);
        {
            StoppedFolder stopped;
            QTest::mouseClick(control<QPushButton>(m_form, "BitBtn2"), Qt::LeftButton);
            QVERIFY(!m_form->isVisible());
            // The file stays whole, as it was, while the folder does not answer.
            QCOMPARE(readFile(m_fixture->filePath("Kalvix.ini")), kSettings);
        }
        QCOMPARE(readFile(m_fixture->filePath("Kalvix.ini")),
            QByteArray("[ANY]\r\nMode=1\r\nCondition=3\r\nWithoutHoliday=0\r\n"));
        QVERIFY(boxes.boxes().empty());
    }

    void settingsThatNeverCameAreNotWrittenOver()
    {
        writeFile(m_fixture->filePath("Kalvix.ini"), kSettings);
        BoxAnswerer boxes;
        {
            StoppedFolder stopped;
            m_form = m_fixture->startWindow();
            QVERIFY(m_form);
            QVERIFY(m_form->close());
        }
        m_form.reset();
        QVERIFY(FolderThread::instance().waitForIdle(std::chrono::seconds(10)));
        QCOMPARE(readFile(m_fixture->filePath("Kalvix.ini")), kSettings);
        QVERIFY(boxes.boxes().empty());
    }

    // The folder is watched for the other copies' saves once it has answered.
    void anotherCopysSaveIsFollowedOnceTheFolderAnswers()
    {
        BoxAnswerer boxes;
        StoppedFolder stopped;
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        auto *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        QCOMPARE(calendar->Month(), 12);
        QVERIFY(!calendar->IsHoliday(25));
        QVERIFY(stopped.answer());
        writeFile(m_fixture->filePath("YE2026.czu"), "12:> 25\r\n");
        QTRY_VERIFY_WITH_TIMEOUT(calendar->IsHoliday(25), 5000);
        QVERIFY(boxes.boxes().empty());
    }

    void aCountOnAStoppedFolder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("box"); // the "Error" box's text, empty for none

        // 2026 was read at the start (no file there): that reading stands in, with the
        // built-in calendar's holidays, and the count is what it is with the folder
        // answering. 2031 was never read, and the built-in calendar has no data for it.
        QTest::newRow("a year read before") << "01.05.2026" << QString();
        QTest::newRow("a year never read, not built in")
            << "01.05.2031" << FolderNotAnsweringCountMessage(2031);
    }

    void aCountOnAStoppedFolder()
    {
        QFETCH(QString, start);
        QFETCH(QString, box);
        BoxAnswerer boxes;
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        QCOMPARE(bar(), kBar);
        QString answered = QStringLiteral("?");
        if (box.isEmpty()) {
            countFrom(start, 7);
            answered = control<QLineEdit>(m_form, "EditRes")->text();
            QVERIFY(answered.endsWith(QStringLiteral(".05.2026")));
        }
        StoppedFolder stopped;
        countFrom(start, 7);
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), answered);
        if (box.isEmpty()) {
            QVERIFY(boxes.boxes().empty());
            // No count passes for one made from the folder as it is now.
            QCOMPARE(bar(), kNotAnswering);
        } else {
            QTRY_COMPARE(boxes.boxes().size(), std::size_t(1));
            QCOMPARE(boxes.boxes().front().caption, QStringLiteral("Error"));
            QCOMPARE(boxes.boxes().front().text, box);
        }
        QVERIFY(stopped.answer());
        QTRY_COMPARE(bar(), kBar);
    }

    void aTermOnAStoppedFolderComesWhenTheFolderAnswers()
    {
        BoxAnswerer boxes;
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(4);
        auto *list = control<QListWidget>(m_form, "TermsList");
        list->setCurrentItem(
            list->findItems(QStringLiteral("Ежегодный отпуск"), Qt::MatchExactly).value(0));
        QWidget *form = m_form->termsPage().findChild<QWidget *>(QStringLiteral("LeaveForm"));
        QVERIFY(form);
        auto *answer = control<QPlainTextEdit>(m_form, "TermsAnswer");
        {
            StoppedFolder stopped;
            auto *start = form->findChild<QLineEdit *>(QStringLiteral("LeaveStart"));
            start->clear();
            QTest::keyClicks(start, QStringLiteral("04.05.2031"));
            QCOMPARE(answer->toPlainText(), FolderNotAnsweringTermMessage(2031));
        }
        QTRY_VERIFY(answer->toPlainText().contains(QStringLiteral("Последний день отпуска")));
        QVERIFY(boxes.boxes().empty());
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(FolderWaitWindowTest)

#include "FolderWaitWindowTest.moc"
