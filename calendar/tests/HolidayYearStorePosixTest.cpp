// The year-file store's saves on file systems that fail underneath it: read-only, full, or
// limited in file size. POSIX only: they mount a tmpfs or set the process's file-size limit.

#include "HolidayYearFile.h"
#include "HolidayYearStoreFixture.h"
#include "TestFileSystem.h"
#include "TestHolidays.h"

#include <QFile>

#include <unistd.h>

namespace kalvix {
namespace {

using testing::Days;
using testing::DirectorySnapshot;
using testing::ReadBytes;
using testing::SnapshotDirectory;
using testing::WriteBytes;

TEST_F(FailingSaveTest, ReadOnlyDirectory)
{
    const QString mountPoint = path("ro");
    testing::TmpfsMount mount(mountPoint, 64 * 1024);
    if (!mount.mounted()) {
        if (::geteuid() == 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << mount.failure().toStdString();
        // Without root, permissions stop the write (set below, once the file is there).
    }
    const QString dir = mount.mounted() ? mountPoint + QStringLiteral("/") : m_dir;
    WriteBytes(dir + QStringLiteral("YE2010.czu"), "01:> 5\r\n02:> 6\r\n");
    HolidayYearStore store;
    store.setHolidayNameDirDays(dir);
    store.setLoadedMonth(2010, 2);
    store.LoadHolidays(2010, 2, 28);
    if (mount.mounted())
        ASSERT_TRUE(mount.remountReadOnly());
    else
        QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const DirectorySnapshot before = SnapshotDirectory(dir);
    store.setHolidays(Days({ 6, 7 }));

    expectCannotCreate(store, dir + QStringLiteral("YE2010.czu"));
    EXPECT_EQ(SnapshotDirectory(dir), before);
    EXPECT_EQ(store.Holidays(), Days({ 6, 7 }));
    if (!mount.mounted())
        QFile::setPermissions(
            m_dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Lines long enough that the new file cannot fit where the old one leaves no room.
std::string LongYearFile()
{
    std::string bytes;
    for (int i = 0; i < 400; ++i)
        bytes += "comment line " + std::to_string(i) + std::string(60, '.') + "\r\n";
    return bytes + "05:> 1\r\n";
}

TEST_F(FailingSaveTest, FullDiskOnATmpfs)
{
    const QString mountPoint = path("full");
    testing::TmpfsMount mount(mountPoint, 128 * 1024);
    if (!mount.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << mount.failure().toStdString();
    const QString dir = mountPoint + QStringLiteral("/");
    const std::string old = LongYearFile();
    WriteBytes(dir + QStringLiteral("YE2011.czu"), old);

    HolidayYearStore store;
    store.setHolidayNameDirDays(dir);
    store.setLoadedMonth(2011, 5);
    store.LoadHolidays(2011, 5, 31);
    store.setHolidays(Days({ 1, 2 }));
    // Room for part of the new file only (tmpfs hands out whole pages).
    testing::FillFileSystem(dir, 8192);
    const DirectorySnapshot before = SnapshotDirectory(dir);

    expectCannotCreate(store, dir + QStringLiteral("YE2011.czu"));
    EXPECT_EQ(ReadBytes(dir + QStringLiteral("YE2011.czu")), old);
    EXPECT_EQ(SnapshotDirectory(dir), before) << "no temporary file may be left behind";
    EXPECT_EQ(store.Holidays(), Days({ 1, 2 }));

    ASSERT_TRUE(QFile::remove(dir + QStringLiteral("filler")));
    ASSERT_TRUE(store.SaveHolidays());
    std::vector<std::string> expected = SplitYearFileText(old);
    expected.back() = "05:> 1 2";
    EXPECT_EQ(ReadBytes(dir + QStringLiteral("YE2011.czu")), JoinYearFileLines(expected));
}

TEST_F(FailingSaveTest, FileSizeLimitActsAsAFullDisk)
{
    const std::string old = LongYearFile();
    WriteBytes(path("YE2012.czu"), old);
    HolidayYearStore store;
    loadShown(store, 2012, 5);
    store.setHolidays(Days({ 3 }));
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    {
        const testing::FileSizeLimit limit(4096);
        expectCannotCreate(store, path("YE2012.czu"));
    }
    EXPECT_EQ(SnapshotDirectory(m_dir), before);
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_NE(ReadBytes(path("YE2012.czu")), old);
}

} // namespace
} // namespace kalvix
