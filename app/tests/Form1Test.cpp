// The main window's frame: start-up, settings, closing, menus per page, the about box.

#include "Form1.h"
#include "About.h"
#include "Application.h"
#include "CalcPage.h"
#include "HolidayYearFile.h"
#include "HolidaysPage.h"
#include "PopupMenu.h"
#include "RadioGroup.h"
#include "RegularFile.h"
#include "ServicePage.h"
#include "SpinEdit.h"
#include "TestFileSystem.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <map>
#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// The year file as the holiday calendar's messages name it: its folder completed as the
// calendar completes it, the path as the platform shows it.
QString yearFileInMessage(QString folder, const QString &name)
{
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    NormalizeHolidayDirectory(folder);
    return DisplayPath(folder + name);
}

// Writes the bytes as given, with no line end conversion. A failed open is recorded as a failure
// of the running test, but QVERIFY returns only from this helper.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// An unreadable file gives an empty array, so a comparison with expected text fails instead of
// stopping the run.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// True when the field shows a result: yellow and closed to typing, both at once. The second cast
// is unchecked, so pass only a line edit or a spin box.
bool isYellowReadOnly(QWidget *field)
{
    const bool yellow = field->palette().color(QPalette::Base) == QColor(255, 255, 0);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return yellow && edit->isReadOnly();
    return yellow && static_cast<QAbstractSpinBox *>(field)->isReadOnly();
}

// Gives the object names in menu order. A separator is listed like any other action, so the tests
// can check where it stands.
QStringList shownItems(TPopupMenu *menu)
{
    QStringList names;
    for (QAction *action : menu->actions())
        names << action->objectName();
    return names;
}

} // namespace

class Form1Test : public QObject
{
    Q_OBJECT

private:
    // A check such as QVERIFY ends in a plain return, which does not fit a function with a result.
    // So a window that did not start ends the whole run here, before a test uses a null pointer.
    std::unique_ptr<TForm1> start(const QString &dir)
    {
        auto form = StartWindow(dir);
        if (!form)
            qFatal("the window did not start");
        return form;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>(QDate(1999, 3, 5));
        QVERIFY(m_fixture->isValid());
        m_appDir = m_fixture->dataFolder();
        m_outsideDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_outsideDir->isValid());
        m_outside = m_outsideDir->path() + QLatin1Char('/');
    }

    void cleanup() { m_fixture.reset(); }

    void startUpEndState()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        QCOMPARE(form->AppDir(), m_appDir);
        QCOMPARE(control<QTabWidget>(form, "TN1")->currentIndex(), 0);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup1")->ItemIndex(), 0);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup2")->ItemIndex(), 1);
        QVERIFY(control<QCheckBox>(form, "CheckBox1")->isChecked());
        QVERIFY(isYellowReadOnly(control<QLineEdit>(form, "Edit2")));
        QVERIFY(!isYellowReadOnly(control<QLineEdit>(form, "Edit1")));
        QVERIFY(!isYellowReadOnly(control<TSpinEdit>(form, "SpinEdit1")));
        QCOMPARE(control<QLabel>(form, "Label20")->text(),
            QStringLiteral("Сегодня : 05.03.1999 -> Пятница"));
        QCOMPARE(control<QLineEdit>(form, "Edit1")->text(), QStringLiteral("05.03.1999"));
        QCOMPARE(control<QLabel>(form, "Label5")->text(), QStringLiteral("Пятница"));
        QCOMPARE(control<TSpinEdit>(form, "SEDay")->Value(), 5);
        QCOMPARE(control<TSpinEdit>(form, "SEMonth")->Value(), 3);
        QCOMPARE(control<TSpinEdit>(form, "SEYear")->Value(), 1999);
        QCOMPARE(form->servicePage().PeriodCount(), 0);
        QCOMPARE(control<QPlainTextEdit>(form, "Memo1")->toPlainText(),
            QStringLiteral("|Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней\n"
                           "|----+-----------+-----------+------+--------+-------------"));
        QVERIFY(!control<QTimer>(form, "Timer1")->isActive());
        QVERIFY(boxes.boxes().empty());
    }

    // The start-up tick in its places: inside the first activation's calculation (due when
    // that calculation lets the pending messages run); due before the window is up and
    // then run right after that calculation; or, where no activation comes at all, run
    // after a short wait. The end state is the same every way.
    void startUpTickOrder_data()
    {
        // The column says when the test sends the activation event: ahead of the tick, from within
        // the tick's handling, or not at all.
        QTest::addColumn<QString>("activation");
        QTest::newRow("inside the first calculation") << "before the tick";
        QTest::newRow("due before the first activation") << "after the tick";
        QTest::newRow("no activation comes") << "none";
    }

    void startUpTickOrder()
    {
        QFETCH(QString, activation);
        BoxAnswerer boxes;
        auto form = std::make_unique<TForm1>(m_appDir);
        QVERIFY(control<QTimer>(form, "Timer1")->isActive()); // armed by the window's creation
        bool tickInsideCalculation = false;
        bool sequenceWaited = false;
        QEvent activate(QEvent::WindowActivate);
        // Connected after the window's own handler, so this runs right after its tick.
        connect(control<QTimer>(form, "Timer1"), &QTimer::timeout, this, [&] {
            tickInsideCalculation = QApplication::overrideCursor() != nullptr;
            if (activation == "after the tick") {
                sequenceWaited = !form->isStartUpFinished()
                    && control<QLabel>(form, "Label20")->text().isEmpty()
                    && control<QTabWidget>(form, "TN1")->currentIndex() == 0;
                QApplication::sendEvent(form.get(), &activate);
            }
        });
        control<QTimer>(form, "Timer1")->setInterval(0);
        if (activation == "before the tick") {
            QApplication::sendEvent(form.get(), &activate);
            QVERIFY(tickInsideCalculation);
        } else {
            QTRY_VERIFY(form->isStartUpFinished());
            QVERIFY(!tickInsideCalculation);
            QCOMPARE(sequenceWaited, activation == "after the tick");
        }
        QVERIFY(form->isStartUpFinished());
        auto reference = start(m_appDir);
        const QStringList names
            = { "Edit1", "Edit2", "Label5", "Label7", "Label20", "Edit3", "Edit4" };
        for (const QString &name : names) {
            QCOMPARE(child<QWidget>(form.get(), name)->property("text"),
                child<QWidget>(reference.get(), name)->property("text"));
        }
        // Without an activation the first calculation never ran, but the sequence's own one
        // did.
        QCOMPARE(control<QLineEdit>(form, "EditRes")->text(),
            control<QLineEdit>(reference, "EditRes")->text());
        QCOMPARE(control<QTabWidget>(form, "TN1")->currentIndex(), 0);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup1")->ItemIndex(),
            control<TRadioGroup>(reference, "RadioGroup1")->ItemIndex());
        QVERIFY(boxes.boxes().empty());
    }

    // A page makes its controls when it is first shown. After the start-up the shown page
    // and "Праздники" (which the start-up shows, and whose calendar the calculation walks)
    // are built, the other two not; each comes, when first shown, in the state the
    // start-up gave it, with its controls on the screen.
    void pagesAreBuiltWhenFirstShown()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        const auto built = [&form](const char *page, const char *name) {
            return form->findChild<QWidget *>(QString::fromLatin1(page))
                       ->findChild<QWidget *>(QString::fromLatin1(name))
                != nullptr;
        };
        QVERIFY(built("TabSheet1", "Edit1"));
        QVERIFY(built("TabSheet3", "zuCalendar1"));
        QVERIFY(!built("TabSheet2", "MonCal1"));
        QVERIFY(!built("TabSheet4", "Memo1"));

        // Shown by the user: a click on its tab.
        auto *notebook = form->findChild<QTabWidget *>(QStringLiteral("TN1"));
        QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, Qt::NoModifier,
            notebook->tabBar()->tabRect(1).center());
        QCOMPARE(notebook->currentIndex(), 1);
        auto *calendar = form->findChild<QCalendarWidget *>(QStringLiteral("MonCal1"));
        QVERIFY(calendar);
        QVERIFY(calendar->isVisible());
        // Set to today by the start-up before the page was there.
        QCOMPARE(calendar->selectedDate(), QDate(1999, 3, 5));

        form->ShowPage(3);
        auto *memo = form->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(memo);
        QVERIFY(memo->isVisible());
        QCOMPARE(memo->toPlainText(),
            QStringLiteral("|Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней\n"
                           "|----+-----------+-----------+------+--------+-------------"));
        QVERIFY(!memo->document()->isModified());
        QCOMPARE(form->servicePage().PeriodCount(), 0);
        QVERIFY(form->findChild<QAction *>(QStringLiteral("N6"))->isEnabled());
        QVERIFY(boxes.boxes().empty());
    }

    // A window closed before it was ever shown made neither the holiday calendar nor the
    // protocol: the close asks nothing and writes nothing, settings and year files alike,
    // neither in its data folder nor in the working folder, where a calendar that was never
    // given its folder would save.
    void windowClosedBeforeItsStartUpWritesNothing()
    {
        BoxAnswerer boxes;
        QTemporaryDir workingFolder;
        QVERIFY(workingFolder.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(workingFolder.path()));
        {
            TForm1 form(m_appDir);
            QVERIFY(!form.holidaysPage().isBuilt());
            QVERIFY(!form.servicePage().isBuilt());
            QVERIFY(form.close());
        }
        QVERIFY(QDir::setCurrent(previous));
        const auto everything
            = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QVERIFY(QDir(m_appDir).entryList(everything).isEmpty());
        QVERIFY(QDir(workingFolder.path()).entryList(everything).isEmpty());
        QVERIFY(boxes.boxes().empty());
    }

    void unreadableYearFileAtStartKeepsTheSettings()
    {
        // Mode 1 makes the start-up's last calculation walk into the unreadable file too.
        writeFile(
            m_appDir + "Kalvix.ini", "[ANY]\r\nMode=1\r\nCondition=3\r\nWithoutHoliday=0\r\n");
        QVERIFY(QDir(m_appDir).mkdir("YE1999.czu")); // today's year file cannot be read
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        QVERIFY(form->isStartUpFinished());
        QVERIFY(boxes.boxes().size() >= 2);
        for (const ShownBox &box : boxes.boxes()) {
            QCOMPARE(box.caption, QStringLiteral("Error"));
            QCOMPARE(box.text,
                QStringLiteral("Cannot open file ") + yearFileInMessage(m_appDir, "YE1999.czu"));
        }
        QCOMPARE(control<QTabWidget>(form, "TN1")->currentIndex(), 0);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup1")->ItemIndex(), 1);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup2")->ItemIndex(), 3);
        QVERIFY(!control<QCheckBox>(form, "CheckBox1")->isChecked());
        QVERIFY(!QApplication::overrideCursor());
        QDir(m_appDir).rmdir("YE1999.czu");
        QVERIFY(form->close());
        QVERIFY(readFile(m_appDir + "Kalvix.ini").contains("Mode=1"));
    }

    void f3RefreshesTheBannerAndLaterActivationsDoNotCalculate()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        control<QTabWidget>(form, "TN1")->setCurrentIndex(2);
        TForm1::SetTodayForTesting(QDate(1999, 3, 6));
        QTest::keyClick(control<QTabWidget>(form, "TN1"), Qt::Key_F3);
        QCOMPARE(control<QLabel>(form, "Label20")->text(),
            QStringLiteral("Сегодня : 06.03.1999 -> Суббота"));
        // Coming back to the window (from a box or another program) computes nothing.
        control<QLineEdit>(form, "EditRes")->setText("keep");
        QTest::mouseClick(
            control<QPushButton>(form, "BitBtn1"), Qt::LeftButton); // the about box, answered
        QVERIFY(ActivateWindow(form.get()));
        QCOMPARE(control<QLineEdit>(form, "EditRes")->text(), QStringLiteral("keep"));
    }

    void settings_data()
    {
        // An empty text stands for no settings file. The other columns are the state expected
        // after start-up.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("withoutHoliday");

        QTest::newRow("no file") << QByteArray() << 0 << 1 << true;
        QTest::newRow("all three")
            << QByteArray("[ANY]\r\nMode=2\r\nCondition=3\r\nWithoutHoliday=0\r\n") << 2 << 3
            << false;
        QTest::newRow("names in any case, blanks around values")
            << QByteArray("[any]\nmode =  1 \nCONDITION= 2\nwithoutholiday = 0\n") << 1 << 2
            << false;
        QTest::newRow("other section only") << QByteArray("[OTHER]\nMode=2\n") << 0 << 1 << true;
        // Values are limited to the items there are: 7 becomes 2, the last mode, and 9 becomes 3,
        // the last condition.
        QTest::newRow("mode above the last item")
            << QByteArray("[ANY]\nMode=7\nCondition=9\n") << 2 << 3 << true;
        // -5 is raised to -1, which selects no item at all. -1 itself is accepted as it stands, as
        // the next row shows for the condition.
        QTest::newRow("mode below -1") << QByteArray("[ANY]\nMode=-5\n") << -1 << 1 << true;
        QTest::newRow("condition -1") << QByteArray("[ANY]\nCondition=-1\n") << 0 << -1 << true;
        QTest::newRow("hexadecimal")
            << QByteArray("[ANY]\nMode=0x2\nCondition=0X0\n") << 2 << 0 << true;
        QTest::newRow("signed decimal") << QByteArray("[ANY]\nMode=+1\n") << 1 << 1 << true;
        // The whole value must be a number: "two" and "abc" are none, and "1x" is not cut down to
        // its digit but gives way to the default, which is also 1.
        QTest::newRow("text gives the default")
            << QByteArray("[ANY]\nMode=two\nCondition=1x\nWithoutHoliday=abc\n") << 0 << 1 << true;
        QTest::newRow("any non-zero integer is true")
            << QByteArray("[ANY]\nWithoutHoliday=2\n") << 0 << 1 << true;
        QTest::newRow("bare 0x is no number") << QByteArray("[ANY]\nMode=0x\n") << 0 << 1 << true;
    }

    void settings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, mode);
        QFETCH(int, condition);
        QFETCH(bool, withoutHoliday);
        if (!ini.isEmpty())
            writeFile(m_appDir + "Kalvix.ini", ini);
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup1")->ItemIndex(), mode);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup2")->ItemIndex(), condition);
        QCOMPARE(control<QCheckBox>(form, "CheckBox1")->isChecked(), withoutHoliday);
        // The field state follows the mode; with no mode selected it stays that of mode 0.
        QCOMPARE(isYellowReadOnly(control<QLineEdit>(form, "Edit1")), mode == 2);
        QCOMPARE(isYellowReadOnly(control<QLineEdit>(form, "Edit2")), mode <= 0);
        QCOMPARE(isYellowReadOnly(control<TSpinEdit>(form, "SpinEdit1")), mode == 1);
    }

    void closeWritesAndNextStartRestores()
    {
        writeFile(m_appDir + "Kalvix.ini",
            "; kept\r\n[OTHER]\r\nX=1\r\n[ANY]\r\nCondition=0\r\nExtra=yes\r\n[LAST]\r\nY=2\r\n");
        BoxAnswerer boxes;
        {
            auto form = start(m_appDir);
            control<TRadioGroup>(form, "RadioGroup1")->setItemIndex(2);
            control<TRadioGroup>(form, "RadioGroup2")->setItemIndex(3);
            control<QCheckBox>(form, "CheckBox1")->setChecked(false);
            QTest::mouseClick(control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
            QVERIFY(!form->isVisible());
        }
        QCOMPARE(readFile(m_appDir + "Kalvix.ini"),
            QByteArray("; kept\r\n[OTHER]\r\nX=1\r\n[ANY]\r\nCondition=3\r\nExtra=yes\r\n"
                       "Mode=2\r\nWithoutHoliday=0\r\n[LAST]\r\nY=2\r\n"));
        {
            auto form = start(m_appDir);
            QCOMPARE(control<TRadioGroup>(form, "RadioGroup1")->ItemIndex(), 2);
            QCOMPARE(control<TRadioGroup>(form, "RadioGroup2")->ItemIndex(), 3);
            QVERIFY(!control<QCheckBox>(form, "CheckBox1")->isChecked());
            control<TRadioGroup>(form, "RadioGroup1")->setItemIndex(1);
            QVERIFY(form->close()); // the close box, Alt+F4 and the system menu end here
        }
        QVERIFY(readFile(m_appDir + "Kalvix.ini").contains("[ANY]\r\nCondition=3\r\n"));
        QVERIFY(readFile(m_appDir + "Kalvix.ini").contains("Mode=1\r\n"));
        QVERIFY(boxes.boxes().empty());
    }

    void settingsWriting_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        // The order in which missing keys are added; keys already present keep their place
        // instead.
        const QByteArray keys = "Mode=0\r\nCondition=1\r\nWithoutHoliday=1\r\n";
        QTest::newRow("no file") << QByteArray() << "[ANY]\r\n" + keys;
        // The last line gets its missing line end first, or the new section heading would run on
        // behind "x=1".
        QTest::newRow("other sections only, no last line end")
            << QByteArray("[A]\r\nx=1") << "[A]\r\nx=1\r\n[ANY]\r\n" + keys;
        // A replaced line keeps its own "\n" but takes the program's spelling of the key. The
        // added Condition line ends in "\r\n" and goes above the blank line, so the gap before [B]
        // remains.
        QTest::newRow("keys replaced in place, whatever their case")
            << QByteArray("[any]\nwithoutholiday = 0\nOther=7\nMODE=2\n\n[B]\ny=2\n")
            << QByteArray("[any]\nWithoutHoliday=1\nOther=7\nMode=0\nCondition=1\r\n\n[B]\ny=2\n");
        QTest::newRow("blank line between sections")
            << QByteArray("[ANY]\r\nMode=1\r\n\r\n[B]\r\n")
            << QByteArray("[ANY]\r\nMode=0\r\nCondition=1\r\nWithoutHoliday=1\r\n\r\n[B]\r\n");
    }

    void settingsWriting()
    {
        QFETCH(QByteArray, before);
        if (!before.isEmpty())
            writeFile(m_appDir + "Kalvix.ini", before);
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        control<TRadioGroup>(form, "RadioGroup1")->setItemIndex(0);
        control<TRadioGroup>(form, "RadioGroup2")->setItemIndex(1);
        control<QCheckBox>(form, "CheckBox1")->setChecked(true);
        QVERIFY(form->close());
        QTEST(readFile(m_appDir + "Kalvix.ini"), "after");
    }

#ifdef Q_OS_UNIX
    // No write gets a byte onto the disk under a file-size limit of 0 bytes (POSIX).
    void unwritableSettingsAreShownAndTheWindowCloses()
    {
        writeFile(m_appDir + "Kalvix.ini", "[ANY]\r\nMode=2\r\n");
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        {
            // No write gets a byte onto the disk, as in a folder the user cannot write.
            const FileSizeLimit nothingWritten(0);
            QTest::mouseClick(control<QPushButton>(form, "BitBtn2"), Qt::LeftButton);
            QTRY_VERIFY(!form->isVisible());
        }
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(
            boxes.boxes()[0].text, QStringLiteral("Unable to write to ") + m_appDir + "Kalvix.ini");
        QCOMPARE(readFile(m_appDir + "Kalvix.ini"), QByteArray("[ANY]\r\nMode=2\r\n"));
    }
#endif

    // A settings file that is no regular file, or too large, is not read (nothing blocks
    // or grows): the box is shown once, the start-up goes on to its end with the defaults,
    // and the close leaves the entry as it was.
    void unreadableSettings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a directory") << "directory";
        QTest::newRow("a file above 16 MiB") << "large";
#ifdef Q_OS_UNIX
        // Links to devices, to a file outside the folder and to nothing (QFile::link makes a
        // shortcut file on Windows): a link in the data folder is never read nor written
        // through, and its box says so.
        QTest::newRow("a link to /dev/zero") << "zero";
        QTest::newRow("a link to a file outside the folder") << "outside";
        QTest::newRow("a dangling link") << "dangling";
#endif
    }

    void unreadableSettings()
    {
        QFETCH(QString, kind);
        const QString path = m_appDir + "Kalvix.ini";
        if (kind == "directory") {
            QVERIFY(QDir(m_appDir).mkdir("Kalvix.ini"));
        } else if (kind == "zero") {
            QVERIFY(QFile::link("/dev/zero", path));
        } else if (kind == "outside") {
            writeFile(m_outside + "settings.txt", "[ANY]\nMode=2\n");
            QVERIFY(QFile::link(m_outside + "settings.txt", path));
        } else if (kind == "large") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("[ANY]\r\nMode=2\r\n") > 0);
            QVERIFY(file.resize(16 * 1024 * 1024 + 1));
        } else {
            QVERIFY(QFile::link(m_outside + "nowhere", path));
        }
        const bool link = kind == "zero" || kind == "outside" || kind == "dangling";
        const QFileInfo before(path);
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        QCOMPARE(control<TSpinEdit>(form, "SEYear")->Value(), 1999);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup1")->ItemIndex(), 0);
        QCOMPARE(control<TRadioGroup>(form, "RadioGroup2")->ItemIndex(), 1);
        QVERIFY(control<QCheckBox>(form, "CheckBox1")->isChecked());
        QCOMPARE(control<QLineEdit>(form, "EditRes")->text(), QStringLiteral("05.03.1999"));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].text,
            link ? LinkRefusedMessage(path)
                 : QStringLiteral("Cannot open file ") + DisplayPath(path));
        boxes.clear();
        control<TRadioGroup>(form, "RadioGroup1")->setItemIndex(2);
        QVERIFY(form->close());
        QVERIFY(boxes.boxes().empty());
        const QFileInfo after(path);
        if (kind == "dangling")
            QVERIFY(!QFileInfo::exists(m_outside + "nowhere"));
        if (kind == "outside")
            QCOMPARE(readFile(m_outside + "settings.txt"), QByteArray("[ANY]\nMode=2\n"));
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isDir(), before.isDir());
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.lastModified(), before.lastModified());
    }

    void failedSaveAtTheEndIsShown()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        // A mark, which the close must save, and a directory where this year's file should
        // be: the closing save cannot write it.
        control<QTabWidget>(form, "TN1")->setCurrentIndex(2);
        QVERIFY(control<zuCalendar>(form, "zuCalendar1")->MarkDayHoliday());
        QVERIFY(QDir(m_appDir).mkdir("YE1999.czu"));
        QVERIFY(form->close());
        form.reset();
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QVERIFY2(boxes.boxes()[0].text.startsWith(QStringLiteral("Cannot create file ")),
            qPrintable(boxes.boxes()[0].text));
        QVERIFY(boxes.boxes()[0].text.endsWith(QStringLiteral("YE1999.czu")));
    }

    void menusFollowThePage()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        // The help's item closes the window's menu on every page.
        QCOMPARE(shownItems(control<TPopupMenu>(form, "PopupMenu1")),
            (QStringList { "N1", "NHelpSeparator", "NHelp" }));
        for (int page : { 1, 2 }) {
            control<QTabWidget>(form, "TN1")->setCurrentIndex(page);
            QCOMPARE(shownItems(control<TPopupMenu>(form, "PopupMenu1")),
                (QStringList { "NHelpSeparator", "NHelp" }));
            QVERIFY(!control<QAction>(form, "N6")->isEnabled());
            QVERIFY(!control<QAction>(form, "NSaveProtocol")->isEnabled());
        }
        control<QTabWidget>(form, "TN1")->setCurrentIndex(3);
        QCOMPARE(shownItems(control<TPopupMenu>(form, "PopupMenu1")),
            (QStringList { "N6", "NSaveProtocol", "NOpenProtocol", "NPrintProtocol", "NExportPdf",
                "NCheckOverlaps", "NHelpSeparator", "NHelp" }));
        QVERIFY(control<QAction>(form, "N6")->isEnabled());
        QVERIFY(control<QAction>(form, "NSaveProtocol")->isEnabled());
        control<QTabWidget>(form, "TN1")->setCurrentIndex(0);
        QCOMPARE(shownItems(control<TPopupMenu>(form, "PopupMenu1")),
            (QStringList { "N1", "NHelpSeparator", "NHelp" }));
        QVERIFY(!control<QAction>(form, "N6")->isEnabled());
        QCOMPARE(shownItems(control<TPopupMenu>(form, "PopupMenu3")),
            (QStringList { "N2", "N3", "N4", "N5", "N7", "NFillYear", "NImportCalendar",
                "NYearReport", "NDataFolderSeparator", "NDataFolder" }));
        QVERIFY(boxes.boxes().empty());
    }

    void f3RunsTheCalculationOnEveryPage()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        control<TRadioGroup>(form, "RadioGroup2")->setItemIndex(0);
        control<QCheckBox>(form, "CheckBox1")->setChecked(false);
        for (int page = 0; page < 4; ++page) {
            control<QTabWidget>(form, "TN1")->setCurrentIndex(page);
            control<QLineEdit>(form, "Edit2")->clear();
            control<TSpinEdit>(form, "SpinEdit1")->setValue(page + 2);
            QTest::keyClick(control<QTabWidget>(form, "TN1"), Qt::Key_F3);
            QCOMPARE(control<QLineEdit>(form, "Edit2")->text(),
                QDate(1999, 3, 5).addDays(page + 1).toString("dd.MM.yyyy"));
        }
        QVERIFY(boxes.boxes().empty());
    }

    void enterActsOnlyOnTheServicePage()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        control<QLineEdit>(form, "Edit1")->setFocus();
        const QString before = control<QPlainTextEdit>(form, "Memo1")->toPlainText();
        // The disabled item takes the key: no control of the window sees it.
        QSignalSpy returns(control<QLineEdit>(form, "Edit1"), &QLineEdit::returnPressed);
        for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter })
            QTest::keyClick(control<QLineEdit>(form, "Edit1"), key);
        QCOMPARE(returns.count(), 0);
        QCOMPARE(control<QPlainTextEdit>(form, "Memo1")->toPlainText(), before);
        QVERIFY(boxes.boxes().empty());

        control<QTabWidget>(form, "TN1")->setCurrentIndex(3);
        control<QLineEdit>(form, "EditDate1")->setFocus();
        QTest::keyClick(
            control<QLineEdit>(form, "EditDate1"), Qt::Key_Return); // an empty start date
        QTRY_COMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
    }

    void aboutBoxOpensClosesAndReopens()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        // Made when first asked for, then the same box each time.
        QVERIFY(!form->findChild<TAboutBox *>());
        for (int i = 1; i <= 2; ++i) {
            QTest::mouseClick(control<QPushButton>(form, "BitBtn1"), Qt::LeftButton);
            QCOMPARE(boxes.boxes().size(), std::size_t(i));
            QCOMPARE(boxes.boxes().back().caption, QStringLiteral("About"));
        }
        QCOMPARE(form->findChildren<TAboutBox *>().size(), qsizetype(1));
        auto *about = form->findChild<TAboutBox *>();
        QVERIFY(about);
        QCOMPARE(about->Version->text(), QStringLiteral("Version  1.07  от  18.07.1999"));
        QCOMPARE(about->size(), QSize(298, 213));
        QVERIFY(!about->isVisible());
        // The data folder in use, in one selectable line, its full path.
        auto *path = child<QLineEdit>(about, QStringLiteral("DataFolderPath"));
        QCOMPARE(path->text(), QDir::toNativeSeparators(QDir::cleanPath(m_appDir)));
        QVERIFY(path->isReadOnly());
        path->selectAll();
        QCOMPARE(path->selectedText(), path->text());
        QCOMPARE(child<QLabel>(about, QStringLiteral("DataFolderLabel"))->text(),
            QStringLiteral("Данные:"));
    }

    void aboutBoxClosesWithEnter()
    {
        TAboutBox about;
        // With the box as their context: the timers go with it, and the one that keeps the
        // test from hanging cannot fire on a box long gone, in a later test.
        QTimer::singleShot(50, &about, [&about] { QTest::keyClick(&about, Qt::Key_Return); });
        QTimer::singleShot(3000, &about, [&about] { about.reject(); }); // never hang
        // Accepted can come only from the key. If Enter did nothing, the later timer would end the
        // box with Rejected and the test would fail instead of waiting.
        QCOMPARE(about.exec(), int(QDialog::Accepted));
    }

    void windowFrame()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        QCOMPARE(form->windowTitle(), QStringLiteral("Работа с датами (Отдел кадров)"));
        // A little taller at start than at its smallest, the classic size.
        QCOMPARE(form->size(), QSize(575, 368));
        QCOMPARE(form->minimumSize(), QSize(575, 337));
        QVERIFY(form->maximumSize().width() > 575 && form->maximumSize().height() > 337);
        QVERIFY(form->windowFlags() & Qt::WindowMaximizeButtonHint);
        QCOMPARE(control<QPushButton>(form, "BitBtn2")->focusPolicy() & Qt::TabFocus, 0);
        QCOMPARE(control<QPushButton>(form, "BitBtn1")->focusPolicy() & Qt::TabFocus, 0);
        // The start-up's count leaves out holidays over the tests' year, which has neither a
        // year file nor a built-in calendar, and the bar says so in place of its hint.
        QCOMPARE(child<QLabel>(form.get(), "Label10")->text(), UnmarkedYearsNote({ 1999 }));
        QStringList tabs;
        for (int i = 0; i < control<QTabWidget>(form, "TN1")->count(); ++i)
            tabs << control<QTabWidget>(form, "TN1")->tabText(i);
        QCOMPARE(tabs, (QStringList { "Вычисления", "Календарь", "Праздники", "Стаж", "Сроки" }));
    }

    void extraRoomGoesToTheProtocolAndTheCalendars()
    {
        BoxAnswerer boxes;
        auto form = start(m_appDir);
        const QSize grow(300, 200);
        // Every named control's place on each page, at the start size and then larger.
        struct Place
        {
            QRect geometry; // in its parent
            QSize parentSize;
        };
        const auto places = [&form] {
            std::map<QString, Place> out;
            for (int page = 0; page < control<QTabWidget>(form, "TN1")->count(); ++page) {
                control<QTabWidget>(form, "TN1")->setCurrentIndex(page);
                QTest::qWait(10);
                const auto widgets
                    = control<QTabWidget>(form, "TN1")->widget(page)->findChildren<QWidget *>();
                for (QWidget *w : widgets) {
                    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
                        out[w->objectName()] = { w->geometry(), w->parentWidget()->size() };
                }
            }
            return out;
        };
        const auto before = places();
        form->resize(form->size() + grow);
        QTest::qWait(20);
        QCOMPARE(form->size(), QSize(575, 368) + grow);
        const auto after = places();

        // The growing controls take all the extra room.
        for (const char *name : { "Memo1", "MonCal1" })
            QCOMPARE(after.at(name).geometry.size(), before.at(name).geometry.size() + grow);
        QCOMPARE(after.at("zuCalendar1").geometry.size(),
            before.at("zuCalendar1").geometry.size() + grow);
        // The date header spans the calendar's width.
        QCOMPARE(after.at("Edit3").geometry.width(), after.at("zuCalendar1").geometry.width());
        // The others keep their place in their group, from its left or from its right.
        for (const char *name : { "EditDate1", "EditDate2", "Label21", "RadioGroup3", "CheckBox2",
                 "EditCDays", "EditYMD", "Edit1", "SpinEdit1", "Edit2", "EditRes", "Label2",
                 "Button1", "Button2", "BitBtn4", "BitBtn6", "SEDay", "SEYear", "Edit4", "Edit5",
                 "Button3", "Button4", "RadioGroup1" }) {
            QCOMPARE(after.at(name).geometry, before.at(name).geometry);
        }
        for (const char *name : { "BitBtn8", "BitBtn9", "BitBtn10", "BitBtn3", "BitBtn7" }) {
            const Place &a = after.at(name);
            const Place &b = before.at(name);
            QCOMPARE(a.geometry.size(), b.geometry.size());
            QCOMPARE(a.geometry.top(), b.geometry.top());
            QCOMPARE(
                a.parentSize.width() - a.geometry.left(), b.parentSize.width() - b.geometry.left());
        }

        // Never smaller than the classic size; back at the start size, everything stands
        // where it stood.
        form->resize(300, 200);
        QTest::qWait(20);
        QCOMPARE(form->size(), QSize(575, 337));
        form->resize(575, 368);
        QTest::qWait(20);
        const auto back = places();
        for (const auto &[name, place] : before)
            QCOMPARE(back.at(name).geometry, place.geometry);
        QVERIFY(boxes.boxes().empty());
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    QString m_appDir;
    // A folder outside the data folder, where planted links point.
    std::unique_ptr<QTemporaryDir> m_outsideDir;
    QString m_outside;
};

KALVIX_WINDOW_TEST_MAIN(Form1Test)

#include "Form1Test.moc"
