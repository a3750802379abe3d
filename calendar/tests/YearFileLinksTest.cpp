// The year files in a folder others may write into: no link there is read or written
// through, and the data folder's own atomic write keeps a file's permissions and leaves no
// temporary file behind. POSIX only: links are made with symlink().

#include "HolidayYearFile.h"
#include "HolidayYearStoreFixture.h"
#include "RegularFile.h"
#include "TestFileSystem.h"
#include "TestHolidays.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace kalvix {
namespace {

using testing::Days;
using testing::ReadBytes;
using testing::SnapshotDirectory;
using testing::WriteBytes;

class YearFileLinksTest : public HolidayYearStoreTest
{
protected:
    void SetUp() override
    {
        HolidayYearStoreTest::SetUp();
        ASSERT_TRUE(m_outside.isValid());
    }

    QString outside(const QString &name) const
    {
        return m_outside.path() + QLatin1Char('/') + name;
    }

    void link(const QString &target, const QString &at)
    {
        ASSERT_EQ(
            ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()), 0);
    }

    testing::ScratchDirectory m_outside;
};

std::string linkMessage(const QString &path)
{
    return LinkRefusedMessage(path).toStdString();
}

TEST_F(YearFileLinksTest, ReadingRefusesALinkDanglingOrNot)
{
    WriteBytes(outside(QStringLiteral("bashrc")), "alias ll='ls -l'\n");
    link(outside(QStringLiteral("bashrc")), path(QStringLiteral("YE2030.czu")));
    link(outside(QStringLiteral("nowhere")), path(QStringLiteral("YE2031.czu")));
    for (const QString &name : { QStringLiteral("YE2030.czu"), QStringLiteral("YE2031.czu") }) {
        std::vector<std::string> lines { "kept" };
        try {
            ReadYearFile(path(name), lines);
            ADD_FAILURE() << "a link must not be read: " << name.toStdString();
        } catch (const Error &error) {
            EXPECT_EQ(error.what(), linkMessage(path(name)));
        }
        EXPECT_TRUE(lines.empty());
    }
}

// A link planted after the year was loaded: the save's own look before its rename.
TEST_F(YearFileLinksTest, SaveRefusesALinkPlantedAfterTheLoad)
{
    const QString yearFile = path(QStringLiteral("YE2030.czu"));
    const QString target = outside(QStringLiteral("autostart.desktop"));
    WriteBytes(yearFile, "06:> 1\r\n");
    WriteBytes(target, "[Desktop Entry]\n");
    HolidayYearStore store;
    loadShown(store, 2030, 6);
    ASSERT_TRUE(QFile::remove(yearFile));
    link(target, yearFile);
    const auto before = SnapshotDirectory(m_dir);
    store.setHolidays(Days({ 1, 12 }));
    try {
        store.SaveHolidays();
        ADD_FAILURE() << "the save must be refused";
    } catch (const Error &error) {
        EXPECT_EQ(error.what(), linkMessage(yearFile));
    }
    EXPECT_EQ(ReadBytes(target), "[Desktop Entry]\n");
    EXPECT_TRUE(QFileInfo(yearFile).isSymLink());
    EXPECT_EQ(SnapshotDirectory(m_dir), before); // no temporary file left
    EXPECT_EQ(store.Holidays(), Days({ 1, 12 })); // still unsaved in memory
}

TEST_F(YearFileLinksTest, WriteRefusesALinkAndReplacesNothing)
{
    const QString yearFile = path(QStringLiteral("YE2030.czu"));
    link(outside(QStringLiteral("nowhere")), yearFile);
    try {
        WriteYearFile(yearFile, { "06:> 1" });
        ADD_FAILURE() << "the write must be refused";
    } catch (const Error &error) {
        EXPECT_EQ(error.what(), linkMessage(yearFile));
    }
    EXPECT_FALSE(QFileInfo::exists(outside(QStringLiteral("nowhere"))));
    EXPECT_TRUE(QFileInfo(yearFile).isSymLink());
}

// As the atomic writer always did: a new file as the umask leaves it, a replaced one with
// exactly its own permissions (a department's folder stays writable for the others).
TEST_F(YearFileLinksTest, WriteKeepsPermissions)
{
    const mode_t umaskBefore = ::umask(022);
    const QString fresh = path(QStringLiteral("YE2030.czu"));
    WriteYearFile(fresh, { "06:> 1" });
    struct stat status = {};
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    ASSERT_EQ(::chmod(QFile::encodeName(fresh).constData(), 0664), 0);
    WriteYearFile(fresh, { "06:> 1 2" });
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(ReadBytes(fresh), "06:> 1 2\r\n");
    ::umask(umaskBefore);
}

// A year file the user may not write stays as it is, though its folder may be written.
TEST_F(YearFileLinksTest, ReadOnlyFileIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const QString yearFile = path(QStringLiteral("YE2030.czu"));
    WriteBytes(yearFile, "06:> 1\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(yearFile).constData(), 0444), 0);
    const auto before = SnapshotDirectory(m_dir);
    try {
        WriteYearFile(yearFile, { "06:> 1 2" });
        ADD_FAILURE() << "the write must fail";
    } catch (const Error &error) {
        EXPECT_EQ(error.what(), Message("Cannot create file ", yearFile));
    }
    EXPECT_EQ(SnapshotDirectory(m_dir), before);
}

// The close's decision: only marks that differ from the file as read are a change to
// write; a loaded month as the file holds it, or a year without a file and without marks,
// is none.
TEST_F(YearFileLinksTest, OnlyAChangeIsToBeWritten)
{
    WriteBytes(path(QStringLiteral("YE2030.czu")), "06:> 1\r\n");
    HolidayYearStore store;
    loadShown(store, 2030, 6);
    EXPECT_FALSE(store.HoldsChangesToWrite());
    store.setHolidays(Days({ 1, 2 }));
    EXPECT_TRUE(store.HoldsChangesToWrite());
    store.setHolidays(Days({ 1 }));
    EXPECT_FALSE(store.HoldsChangesToWrite());

    HolidayYearStore empty;
    loadShown(empty, 2031, 6);
    EXPECT_FALSE(empty.HoldsChangesToWrite());
    empty.setHolidays(Days({ 3 }));
    EXPECT_TRUE(empty.HoldsChangesToWrite());
}

} // namespace
} // namespace kalvix
