// What the program keeps for one user: the main window's place and size, and the folder
// the file dialogs start in, through the real window and its real dialogs.

#include "UserSettings.h"
#include "FileDialogs.h"
#include "Form1.h"
#include "IniFile.h"
#include "ServicePage.h"
#include "WindowPlacement.h"
#include "WindowTest.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace kalvix;
using namespace kalvix::testing;

Q_DECLARE_METATYPE(std::optional<kalvix::WindowPlacement>)

class UserSettingsTest : public QObject
{
    Q_OBJECT

private:
    QString settingsFile() const { return m_user.filePath(QStringLiteral("UserSettings.ini")); }

    // The Documents folder the dialogs are to start in the first time.
    static QString documents()
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }

    std::unique_ptr<TForm1> startWindow() { return m_fixture->startWindow(); }

    // Answers the next file dialog with answer, after noting the folder it showed.
    void answerNextFileDialog(const QString &answer)
    {
        m_dialogFolder.clear();
        m_dialogAnswer = answer;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid() && m_user.isValid());
#ifndef Q_OS_WIN
        // A home of the test's own with its Documents folder (Windows names its own).
        m_oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Documents"))));
        QCOMPARE(documents(), m_home.filePath(QStringLiteral("Documents")));
#endif
        QVERIFY(QFileInfo(documents()).isDir());
        m_poll.setInterval(10);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || m_dialogAnswer.isEmpty())
                return;
            m_dialogFolder = dialog->directory().absolutePath();
            dialog->selectFile(m_dialogAnswer);
            m_dialogAnswer.clear();
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog checks the name first
        });
        m_poll.start();
    }

    void cleanupTestCase()
    {
#ifndef Q_OS_WIN
        qputenv("HOME", m_oldHome);
#endif
    }

    void init()
    {
        QFile::remove(settingsFile());
        SetUserSettingsFile(settingsFile());
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isValid());
    }

    void cleanup()
    {
        m_fixture.reset();
        SetUserSettingsFile(QString());
    }

    void openingPlacement_data()
    {
        QTest::addColumn<std::optional<WindowPlacement>>("kept");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<QRect>("frame"); // position and size; invalid: the start size
        QTest::addColumn<bool>("maximized");
        using P = WindowPlacement;
        QTest::newRow("nothing kept") << std::optional<P>() << false << QRect() << false;
        QTest::newRow("fits where it was") << std::optional<P>(P { 100, 50, 700, 500, false })
                                           << true << QRect(100, 50, 700, 500) << false;
        QTest::newRow("below the smallest size") << std::optional<P>(P { 10, 40, 300, 200, false })
                                                 << true << QRect(10, 40, 575, 337) << false;
        QTest::newRow("wider than the screen")
            << std::optional<P>(P { 0, 0, 1400, 500, false }) << false << QRect() << false;
        QTest::newRow("taller than the free area")
            << std::optional<P>(P { 0, 30, 800, 739, false }) << false << QRect() << false;
        QTest::newRow("as large as the free area")
            << std::optional<P>(P { 0, 30, 1366, 738, false }) << true << QRect(0, 30, 1366, 738)
            << false;
        QTest::newRow("too large, maximized")
            << std::optional<P>(P { 0, 0, 2000, 1500, true }) << true << QRect() << true;
        QTest::newRow("maximized") << std::optional<P>(P { 200, 100, 640, 400, true }) << true
                                   << QRect(200, 100, 640, 400) << true;
        QTest::newRow("on the second screen") << std::optional<P>(P { 1500, 100, 900, 700, false })
                                              << true << QRect(1500, 100, 900, 700) << false;
        QTest::newRow("taller than the second screen")
            << std::optional<P>(P { 1400, 0, 1000, 1100, false }) << false << QRect() << false;
        QTest::newRow("its screen gone: centred on the primary one")
            << std::optional<P>(P { 5000, 100, 600, 400, false }) << true
            << QRect(383, 199, 600, 400) << false;
        QTest::newRow("beyond the right and bottom edges")
            << std::optional<P>(P { 1000, 500, 600, 400, false }) << true
            << QRect(766, 368, 600, 400) << false;
        QTest::newRow("under a panel at the top") << std::optional<P>(P { 50, 10, 600, 400, false })
                                                  << true << QRect(50, 30, 600, 400) << false;
    }

    // A laptop's free area under a panel, and a second, larger screen to its right.
    void openingPlacement()
    {
        QFETCH(std::optional<WindowPlacement>, kept);
        const QList<QRect> screens = { QRect(0, 30, 1366, 738), QRect(1366, 0, 1920, 1080) };
        const OpeningPlacement opening = OpeningPlacementOf(kept, screens, QSize(575, 337));
        QTEST(opening.restored, "restored");
        QTEST(opening.maximized, "maximized");
        QFETCH(QRect, frame);
        QCOMPARE(opening.size.isValid(), frame.isValid());
        if (frame.isValid()) {
            QCOMPARE(opening.framePosition, frame.topLeft());
            QCOMPARE(opening.size, frame.size());
        }
    }

    // Enlarged and moved once, the window opens so again; not in the shared settings file.
    void windowKeepsItsPlaceAndSize()
    {
        BoxAnswerer boxes;
        {
            auto form = startWindow();
            QVERIFY(form);
            QCOMPARE(form->size(), QSize(kStartWidth, kStartHeight));
            form->resize(700, 450);
            form->move(30, 40);
            QTest::qWait(10);
            QVERIFY(form->close());
        }
        const TIniFile kept(settingsFile());
        QCOMPARE(kept.ReadInteger(QStringLiteral("Window"), QStringLiteral("Width"), 0), 700);
        QCOMPARE(kept.ReadInteger(QStringLiteral("Window"), QStringLiteral("Height"), 0), 450);
        const TIniFile shared(m_fixture->filePath(QStringLiteral("Kalvix.ini")));
        QCOMPARE(shared.ReadInteger(QStringLiteral("Window"), QStringLiteral("Width"), 0), 0);
        {
            auto form = startWindow();
            QVERIFY(form);
            QCOMPARE(form->size(), QSize(700, 450));
            QCOMPARE(form->pos(), QPoint(30, 40));
            form->showMaximized();
            QVERIFY(QTest::qWaitFor([&form] { return form->isMaximized(); }));
            QVERIFY(form->close());
        }
        {
            auto form = startWindow();
            QVERIFY(form);
            QVERIFY(form->isMaximized());
            QVERIFY(form->close());
        }
        // The size and place it had before are kept with it, for when it is made normal.
        const TIniFile maximized(settingsFile());
        QCOMPARE(maximized.ReadInteger(QStringLiteral("Window"), QStringLiteral("Width"), 0), 700);
        QCOMPARE(maximized.ReadInteger(QStringLiteral("Window"), QStringLiteral("Left"), 0), 30);
        QCOMPARE(
            maximized.ReadBool(QStringLiteral("Window"), QStringLiteral("Maximized"), false), true);
        QVERIFY(boxes.boxes().empty());
    }

    // A size kept on a larger screen is not restored: the start size, centred.
    void sizeLargerThanTheScreenIsNotRestored()
    {
        BoxAnswerer boxes;
        QDir().mkpath(QFileInfo(settingsFile()).path());
        auto form = startWindow();
        QVERIFY(form);
        const QRect area = form->screen()->availableGeometry();
        form.reset();
        KeepWindowPlacement({ area.left(), area.top(), area.width() + 100, area.height(), false });
        form = startWindow();
        QVERIFY(form);
        QCOMPARE(form->size(), QSize(kStartWidth, kStartHeight));
        QVERIFY(area.contains(form->frameGeometry()));
        QVERIFY((form->frameGeometry().center() - area.center()).manhattanLength() <= 2);
    }

    // The file dialogs start in Documents the first time, then where the user last chose
    // a file, in any of them, also in a later run; a folder gone since is not offered.
    void fileDialogsStartInDocumentsThenInTheLastFolder()
    {
        QCOMPARE(FileDialogFolder(), documents());
        QTemporaryDir chosen;
        QVERIFY(chosen.isValid());
        auto form = startWindow();
        QVERIFY(form);
        control<QTabWidget>(form, "TN1")->setCurrentIndex(3);
        control<QLineEdit>(form, "EditDate1")->setText(QStringLiteral("01.01.2020"));
        control<QLineEdit>(form, "EditDate2")->setText(QStringLiteral("31.12.2020"));
        form->servicePage().BitBtn8Click();

        const QString pdf = chosen.filePath(QStringLiteral("protocol.pdf"));
        answerNextFileDialog(pdf);
        control<QAction>(form, "NExportPdf")->trigger();
        QCOMPARE(m_dialogFolder, QDir(documents()).absolutePath());
        QVERIFY(QFileInfo(pdf).isFile());

        const QString text = chosen.filePath(QStringLiteral("protocol.txt"));
        answerNextFileDialog(text);
        control<QAction>(form, "NSaveProtocol")->trigger();
        QCOMPARE(m_dialogFolder, QDir(chosen.path()).absolutePath());
        QVERIFY(QFileInfo(text).isFile());
        form.reset();

        // The next run reads it back from the user's file.
        SetUserSettingsFile(settingsFile());
        QCOMPARE(QDir(FileDialogFolder()).absolutePath(), QDir(chosen.path()).absolutePath());
        QCOMPARE(QFileInfo(FileDialogStart(QStringLiteral("Сроки.pdf"))).absolutePath(),
            QDir(chosen.path()).absolutePath());
        // A full path in a folder that is there stays as it is.
        QCOMPARE(FileDialogStart(text), text);
        chosen.remove();
        QCOMPARE(FileDialogFolder(), documents());
        QCOMPARE(FileDialogStart(text), QDir(documents()).filePath(QStringLiteral("protocol.txt")));
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_user;
    QByteArray m_oldHome;
    std::unique_ptr<WindowFixture> m_fixture;
    QTimer m_poll;
    QString m_dialogAnswer;
    QString m_dialogFolder;
};

KALVIX_WINDOW_TEST_MAIN(UserSettingsTest)

#include "UserSettingsTest.moc"
