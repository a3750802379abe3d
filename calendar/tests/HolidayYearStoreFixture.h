#pragma once

// The fixtures of the year-file store's tests (HolidayYearStoreTest.cpp, and the POSIX-only
// cases of HolidayYearStorePosixTest.cpp): a scratch folder per test, and the failed save.

#include "Error.h"
#include "HolidayYearFile.h"
#include "HolidayYearStore.h"
#include "TestFileSystem.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <string>

namespace kalvix {

inline std::uint16_t DaysIn(std::uint16_t year, std::uint16_t month)
{
    return static_cast<std::uint16_t>(QDate(year, month, 1).daysInMonth());
}

// The message a load or save error must carry.
inline std::string Message(const char *prefix, const QString &path)
{
    return prefix + QDir::toNativeSeparators(path).toStdString();
}

class HolidayYearStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        // As the store completes it: on Windows upper-cased with a backslash at the end,
        // which names the same folder there.
        m_dir = m_scratch.path();
        NormalizeHolidayDirectory(m_dir);
    }

    QString path(const QString &name) const { return m_dir + name; }

    // A store showing year/month, loaded from m_dir as the calendar does it.
    void loadShown(HolidayYearStore &store, std::uint16_t year, std::uint16_t month)
    {
        // Every job is waited for whole, as a window waits for a share that answers: these
        // tests run no event loop, which a job gone late would hand its result over through.
        store.setPatience(std::chrono::seconds(30));
        store.setHolidayNameDirDays(m_dir);
        store.setLoadedMonth(year, month);
        store.LoadHolidays(year, month, DaysIn(year, month));
    }

    testing::ScratchDirectory m_scratch;
    QString m_dir;
};

class FailingSaveTest : public HolidayYearStoreTest
{
protected:
    void expectCannotCreate(HolidayYearStore &store, const QString &filePath)
    {
        try {
            store.SaveHolidays();
            ADD_FAILURE() << "the save must fail";
        } catch (const Error &error) {
            EXPECT_EQ(error.what(), Message("Cannot create file ", filePath));
        }
    }
};

} // namespace kalvix
