// Links planted in the data folder, with the real window: a department's folder may be
// written into by anyone, and a link there must never make a clerk's program read or
// rewrite a file outside it. Each case leaves the file the link points at as it was (or not
// made at all) and shows a box that says why.

#include "HolidaysPage.h"
#include "RegularFile.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// The year the test's window shows at its start.
constexpr int kShownYear = 2026;

const char kCalendar2031[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<calendar year="2031" lang="ru" country="ru">
  <holidays><holiday id="1" title="День народного единства"/></holidays>
  <days>
    <day d="11.04" t="1" h="1"/>
  </days>
</calendar>
)";

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool anyBoxSays(const BoxAnswerer &boxes, const QString &text)
{
    for (const ShownBox &box : boxes.boxes()) {
        if (box.caption == QStringLiteral("Error") && box.text == text)
            return true;
    }
    return false;
}

} // namespace

class PlantedLinksTest : public QObject
{
    Q_OBJECT

    QString inFolder(const QString &name) const { return m_fixture->dataFolder() + name; }
    QString outside(const QString &name) const { return m_outside->filePath(name); }

    void startWindow()
    {
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        QVERIFY(ActivateWindow(m_form.get()));
    }

    // A mark by its key, as a clerk makes it (saved at once), then the close.
    void markAndClose()
    {
        auto *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        calendar->setFocus();
        QTest::keyClick(calendar, Qt::Key_F7);
        QTest::keyClick(calendar, Qt::Key_Right);
        QTest::keyClick(calendar, Qt::Key_F7);
        QVERIFY(m_form->close());
        m_form.reset();
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>(QDate(kShownYear, 6, 10));
        QVERIFY(m_fixture->isValid());
        m_outside = std::make_unique<QTemporaryDir>();
        QVERIFY(m_outside->isValid());
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
        m_outside.reset();
    }

    // The shown year's file as a link: to a file elsewhere, to nothing, or put in place of
    // the file after the window had read it (the save's own check before its rename).
    void yearFileAsALink_data()
    {
        QTest::addColumn<QString>("when");
        QTest::newRow("a link to a file outside") << "before";
        QTest::newRow("a dangling link") << "dangling";
        QTest::newRow("a link planted after the year was read") << "after";
    }

    void yearFileAsALink()
    {
        QFETCH(QString, when);
        const QString yearFile = inFolder(QStringLiteral("YE%1.czu").arg(kShownYear));
        const QString target = outside(QStringLiteral("bashrc"));
        const QByteArray targetBytes = "export PATH=/usr/bin\nalias ll='ls -l'\n";
        if (when != "dangling")
            writeFile(target, targetBytes);
        if (when == "after")
            writeFile(yearFile, "06:> 1\r\n");
        else
            QVERIFY(QFile::link(target, yearFile));
        BoxAnswerer boxes;
        startWindow();
        if (when == "after") {
            QVERIFY(QFile::remove(yearFile));
            QVERIFY(QFile::link(target, yearFile));
        }
        markAndClose();
        QVERIFY2(anyBoxSays(boxes, LinkRefusedMessage(yearFile)),
            boxes.boxes().empty() ? "no box" : qPrintable(boxes.boxes().front().text));
        QVERIFY(QFileInfo(yearFile).isSymLink());
        if (when == "dangling")
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(readFile(target), targetBytes);
    }

    // Kalvix.ini as a link to a file outside: the settings are neither read from it nor
    // appended to it at the close.
    void settingsAsALink()
    {
        const QString settings = inFolder(QStringLiteral("Kalvix.ini"));
        const QString target = outside(QStringLiteral("profile"));
        const QByteArray targetBytes = "[ANY]\nMode=2\n";
        writeFile(target, targetBytes);
        QVERIFY(QFile::link(target, settings));
        BoxAnswerer boxes;
        startWindow();
        markAndClose();
        QVERIFY(anyBoxSays(boxes, LinkRefusedMessage(settings)));
        QCOMPARE(readFile(target), targetBytes);
    }

    // The copy of an imported calendar as a link: neither an import of its year nor a fill
    // of the year from it goes through it.
    void calendarCopyAsALink_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("a link to a file outside") << false;
        QTest::newRow("a dangling link") << true;
    }

    void calendarCopyAsALink()
    {
        QFETCH(bool, dangling);
        const QString copy = inFolder(QStringLiteral("ProductionCalendar2031.xml"));
        const QString target = outside(QStringLiteral("autostart.desktop"));
        const QByteArray targetBytes = "[Desktop Entry]\nExec=true\n";
        if (!dangling)
            writeFile(target, targetBytes);
        QVERIFY(QFile::link(target, copy));
        const QString chosen = outside(QStringLiteral("calendar 2031.xml"));
        writeFile(chosen, kCalendar2031);
        const QByteArray yearFileBefore = readFile(inFolder(QStringLiteral("YE2031.czu")));

        BoxAnswerer boxes;
        startWindow();
        m_form->holidaysPage().FChooseCalendarFile = [chosen] { return chosen; };
        control<QAction>(m_form, "NImportCalendar")->trigger();
        QVERIFY(anyBoxSays(boxes, LinkRefusedMessage(copy)));
        boxes.clear();
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(2031, 3, 3));
        control<QAction>(m_form, "NFillYear")->trigger();
        QVERIFY(anyBoxSays(boxes, LinkRefusedMessage(copy)));
        m_form.reset();

        QVERIFY(QFileInfo(copy).isSymLink());
        if (dangling)
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(readFile(target), targetBytes);
        QCOMPARE(readFile(inFolder(QStringLiteral("YE2031.czu"))), yearFileBefore);
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_outside;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(PlantedLinksTest)

#include "PlantedLinksTest.moc"
