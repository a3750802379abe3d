// The recovery file of marks a close could not save: what it writes reads back whole, and
// anything that is not such a file whole (cut, edited, another file) is refused.

#include "HolidayMarksRecovery.h"
#include "TestFileSystem.h"
#include "TestHolidays.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cctype>

namespace kalvix {
namespace {

using testing::Days;

std::vector<MonthMarksChange> twoMonths()
{
    MonthMarksChange march { QStringLiteral("/data/Отдел/YE2031.czu"), 2031, 3, 31, {}, {} };
    march.Read.Holidays = Days({ 8 });
    march.Marks.Holidays = Days({ 3, 8 });
    march.Marks.ShortDays = Days({ 7 });
    MonthMarksChange april { QStringLiteral("/data/Отдел/YE2031.czu"), 2031, 4, 30, {}, {} };
    april.Read.Holidays = Days({ 1 });
    return { march, april };
}

TEST(HolidayMarksRecoveryTest, WhatIsWrittenReadsBack)
{
    std::vector<MonthMarksChange> read;
    ASSERT_TRUE(ReadMarksRecoveryText(MarksRecoveryText(twoMonths()), read));
    EXPECT_EQ(read, twoMonths());
}

struct BrokenRow
{
    const char *name;
    int cutAt; // bytes kept from the end's side (negative) or the start
    const char *replace;
    const char *with;
};

class BrokenRecoveryTest : public ::testing::TestWithParam<BrokenRow>
{
};

TEST_P(BrokenRecoveryTest, IsRefused)
{
    const BrokenRow &row = GetParam();
    QByteArray text = MarksRecoveryText(twoMonths());
    if (row.cutAt != 0)
        text.chop(-row.cutAt);
    if (row.replace)
        text.replace(row.replace, row.with);
    std::vector<MonthMarksChange> read;
    EXPECT_FALSE(ReadMarksRecoveryText(text, read));
    EXPECT_TRUE(read.empty());
}

const BrokenRow kBrokenRows[] = {
    { "cut before its end line", -7, nullptr, nullptr },
    { "cut in its last line", -3, nullptr, nullptr },
    { "a month out of range", 0, "2031 4 30", "2031 13 30" },
    { "a relative year file", 0, "=/data", "=data" },
    { "a line that is no mark line", 0, "=04:> 1", "=the first of April" },
    { "another file's head", 0, "Kalvix:", "Kalvix;" },
};

INSTANTIATE_TEST_SUITE_P(Rows, BrokenRecoveryTest, ::testing::ValuesIn(kBrokenRows),
    [](const ::testing::TestParamInfo<BrokenRow> &info) {
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(HolidayMarksRecoveryTest, ANewFileForEachCloseNewestFirst)
{
    kalvix::testing::ScratchDirectory folder;
    ASSERT_TRUE(folder.isValid());
    const QDateTime time(QDate(2031, 3, 5), QTime(9, 30));
    const QString first = KeepMarksForRecovery(folder.dir(), twoMonths(), time);
    const QString second = KeepMarksForRecovery(folder.dir(), twoMonths(), time);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(first.endsWith(QStringLiteral("Kalvix-marks-20310305-093000.txt")));
    EXPECT_TRUE(second.endsWith(QStringLiteral("Kalvix-marks-20310305-093001.txt")));
    EXPECT_EQ(MarksRecoveryFiles(folder.dir()), (QStringList { second, first }));
    std::vector<MonthMarksChange> read;
    EXPECT_EQ(ReadMarksRecoveryFile(first, read), MarksRecoveryRead::Read);
    EXPECT_EQ(read, twoMonths());
    EXPECT_TRUE(KeepMarksForRecovery(folder.dir(), {}, time).isEmpty());
}

#ifndef _WIN32
TEST(HolidayMarksRecoveryTest, ALinkIsNeitherReadNorWrittenThrough)
{
    kalvix::testing::ScratchDirectory folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.dir() + QStringLiteral("elsewhere.txt");
    const QString link = folder.dir() + QStringLiteral("Kalvix-marks-20310305-093000.txt");
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(MarksRecoveryText(twoMonths()));
    written.close();
    ASSERT_TRUE(QFile::link(target, link));
    std::vector<MonthMarksChange> read;
    EXPECT_EQ(ReadMarksRecoveryFile(link, read), MarksRecoveryRead::Unreadable);
    // A close at that second writes under the next one, and leaves the target alone.
    const QString kept = KeepMarksForRecovery(
        folder.dir(), { twoMonths()[1] }, QDateTime(QDate(2031, 3, 5), QTime(9, 30)));
    EXPECT_TRUE(kept.endsWith(QStringLiteral("093001.txt")));
    EXPECT_EQ(kalvix::testing::ReadBytes(target), MarksRecoveryText(twoMonths()).toStdString());
}
#endif

} // namespace
} // namespace kalvix
