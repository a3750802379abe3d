#include "HolidayYearStore.h"

#include "ProductionCalendar.h"
#include "RegularFile.h"
#include "SharedFileRead.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <memory>

namespace kalvix {

QString HolidayYearStore::HolidayFileName(std::uint16_t year)
{
    return HolidayYearFileName(year, m_extension);
}

QString HolidayYearStore::HolidayFilePath(std::uint16_t year)
{
    NormalizeHolidayDirectory(m_directory);
    return m_directory + HolidayFileName(year);
}

void HolidayYearStore::LoadHolidays(
    std::uint16_t year, std::uint16_t month, std::uint16_t daysInMonth)
{
    FMarks = {};
    m_readMarks = {};
    m_readDaysInMonth = daysInMonth;
    FYearLines.clear();
    // Absolute, so that a later change of the current directory cannot send the lines to
    // another directory's file.
    m_linesPath = QFileInfo(HolidayFilePath(year)).absoluteFilePath();
    m_linesYear = year;
    m_linesSaveable = false;
    m_linesBuiltIn = false;
    m_linesShape = {};
    // On a failure ReadYearFile throws with the lines left empty, and they stay unsaveable
    // until a later load of a file succeeds.
    if (ReadYearFile(m_linesPath, FYearLines, &m_linesShape)) {
        ParseMonthHolidays(month, daysInMonth);
    } else {
        // A year without a file that the built-in calendar knows is that calendar's fill
        // until a mark in it changes; the first save then writes the whole year.
        YearDayMarks builtIn;
        if (BuiltInYearMarks(year, builtIn)) {
            PutYearDayMarks(FYearLines, builtIn);
            m_linesBuiltIn = true;
            ParseMonthHolidays(month, daysInMonth);
        }
    }
    m_readMarks = FMarks;
    m_linesSaveable = true;
}

bool HolidayYearStore::ParseMonthHolidays(std::uint16_t month, std::uint16_t daysInMonth)
{
    FMarks = FindMonthMarks(FYearLines, month, daysInMonth);
    return FMarks.Holidays != 0;
}

bool HolidayYearStore::IsHoliday(std::uint16_t day) const
{
    return day <= 31 && (FMarks.Holidays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::IsWorkingDay(std::uint16_t day) const
{
    return day <= 31 && (FMarks.WorkingDays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::IsShortDay(std::uint16_t day) const
{
    return day <= 31 && (FMarks.ShortDays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::IsDecreeDay(std::uint16_t day) const
{
    return day <= 31 && (FMarks.DecreeDays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::IsTransferredDayOff(std::uint16_t day) const
{
    return day <= 31 && (FMarks.TransferredDaysOff & HolidayBit(day)) != 0;
}

bool HolidayYearStore::HoldsNothingToSave() const
{
    return FMarks == MonthDayMarks {} && FYearLines.empty() && !QFileInfo::exists(m_linesPath);
}

bool HolidayYearStore::StoreMonthLine(std::uint16_t month)
{
    PutMonthMarks(FYearLines, month, FMarks);
    return true;
}

bool HolidayYearStore::SaveHolidays()
{
    if (FSaveSuspended)
        return false;
    // The directory and the extension are normalised as for every save, but the lines go
    // back to the file they were read from, whatever the properties say now.
    HolidayFilePath(FLoadedYear);
    if (!m_linesSaveable || m_linesYear != FLoadedYear)
        return false;
    // The built-in fill is not written for a month left as it came; nor over a file another
    // copy has written since, whose lines the save below merges with.
    if (m_linesBuiltIn && !HasUnsavedChanges() && !QFileInfo::exists(m_linesPath))
        return false;
    StoreMonthLine(FLoadedMonth);
    MonthDayMarks merged;
    rewriteYearFile([&](std::vector<std::string> &lines) {
        merged = MergeMonthMarks(
            FindMonthMarks(lines, FLoadedMonth, m_readDaysInMonth), m_readMarks, FMarks);
        PutMonthMarks(lines, FLoadedMonth, merged);
    });
    FMarks = merged;
    m_readMarks = merged;
    return true;
}

bool HolidayYearStore::FollowYearFile()
{
    if (FSaveSuspended || !m_linesSaveable || m_linesYear != FLoadedYear)
        return false;
    std::vector<std::string> lines;
    YearFileShape shape;
    try {
        // By its name: a fresh link would change the folder, whose changes start a follow.
        if (!ReadYearFile(m_linesPath, lines, &shape))
            return false;
    } catch (const Error &) {
        return false;
    }
    // A cut read shows nothing: the next save reads the file again under its lock.
    if (!KeepsShape(shape, m_linesShape))
        return false;
    m_linesShape = shape;
    // The other months too are taken as the file holds them now, for what is read of the
    // whole year (the year's report).
    const MonthDayMarks inFile = FindMonthMarks(lines, FLoadedMonth, m_readDaysInMonth);
    const MonthDayMarks merged = MergeMonthMarks(inFile, m_readMarks, FMarks);
    const bool unsaved = HasUnsavedChanges();
    FYearLines = std::move(lines);
    if (unsaved)
        PutMonthMarks(FYearLines, FLoadedMonth, merged);
    m_readMarks = inFile;
    const bool changed = merged != FMarks;
    FMarks = merged;
    return changed;
}

bool HolidayYearStore::ChangeYearFile(
    const std::function<void(std::vector<std::string> &lines)> &change, std::uint16_t month,
    std::uint16_t daysInMonth)
{
    if (FSaveSuspended)
        return false;
    HolidayFilePath(FLoadedYear);
    if (!m_linesSaveable || m_linesYear != FLoadedYear)
        return false;
    rewriteYearFile(change);
    ParseMonthHolidays(month, daysInMonth);
    m_readMarks = FMarks;
    m_readDaysInMonth = daysInMonth;
    return true;
}

bool HolidayYearStore::takeLock(QLockFile &lock, const QString &lockPath) const
{
    // Qt takes a lock over by its age too, whoever holds it. A copy whose share stopped
    // answering in the middle of its save is alive all the same, and would go on to rename
    // what it read before over the taker's work. So Qt is left to take over only the locks
    // of processes of this computer that are gone, and the age is asked only of a lock of
    // another computer, whose holder cannot be seen from here (or of one that names no
    // holder). A holder that lost its lock all the same finds out before its rename.
    lock.setStaleLockTime(0);
    const QDeadlineTimer deadline(m_lockTimes.WaitMs);
    for (;;) {
        if (lock.tryLock(0))
            return true;
        // Some shares refuse the exclusive creation of a lock that is there with "not
        // permitted" instead of "exists", so a lock is held whenever its file is there. A
        // folder where no lock can be made at all (one that cannot be written) goes on
        // without one: the write then fails with its own message, as it always did. On
        // such a share Qt judges no holder, and the age is the only sign.
        const QFileInfo held(lockPath);
        const bool unjudged = lock.error() != QLockFile::LockFailedError;
        if (unjudged && !held.exists())
            return true;
        qint64 pid = 0;
        QString host;
        QString program;
        const bool ofThisComputer = !unjudged && lock.getLockInfo(&pid, &host, &program)
            && host == QSysInfo::machineHostName();
        if (!ofThisComputer
            && qAbs(held.lastModified().msecsTo(QDateTime::currentDateTime()))
                > m_lockTimes.StaleMs)
            lock.removeStaleLockFile();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(std::min<qint64>(20, deadline.remainingTime()));
    }
}

namespace {

// A save given up just before its rename because its lock was no longer its own.
struct LockTakenOver
{
};

} // namespace

void HolidayYearStore::rewriteYearFile(
    const std::function<void(std::vector<std::string> &lines)> &change)
{
    const QString lockPath = m_linesPath + QStringLiteral(".lock");
    // A save whose lock was taken over while it hung reads, merges and writes again; a
    // share that keeps hanging that long ends it with a box.
    static constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        auto lock = std::make_unique<QLockFile>(lockPath);
        if (!takeLock(*lock, lockPath)) {
            throw YearFileBusy(
                QStringLiteral("Не удалось сохранить файл %1: другая копия программы держит его "
                               "блокировку дольше %2 с. Отметки месяца не сохранены и остаются "
                               "в памяти: они будут записаны при следующем сохранении месяца.")
                    .arg(DisplayPath(m_linesPath))
                    .arg((m_lockTimes.WaitMs + 999) / 1000)
                    .toStdString());
        }
        // The lock as this copy made it, as the server holds it; read through a fresh name
        // named after the year file, so that one a killed save left is removed at the next
        // start with the save's other leftovers.
        QByteArray mine;
        if (lock->isLocked())
            ReadFileFreshlyAs(lockPath, m_linesPath, mine);
        std::vector<std::string> lines;
        // A file gone since it was read is written again from the lines in memory, as a
        // copy alone on its folder always did.
        if (!readUnderLock(lines))
            lines = FYearLines;
        change(lines);
        try {
            WriteYearFile(m_linesPath, lines, [&] {
                QByteArray now;
                if (!mine.isEmpty()
                    && (ReadFileFreshlyAs(lockPath, m_linesPath, now) != FileReadResult::Read
                        || now != mine))
                    throw LockTakenOver {};
            });
        } catch (const LockTakenOver &) {
            // The lock's file is another copy's now, and unlocking removes the file by its
            // name: this lock is let go without that (its handle is of a file already gone).
            // It is kept where nothing ever unlocks it; a take-over is rare, a few a run.
            static auto *const lost = new std::vector<std::unique_ptr<QLockFile>>;
            lost->push_back(std::move(lock));
            if (attempt == kTries) {
                throw YearFileBusy(
                    QStringLiteral("Не удалось сохранить файл %1: папка данных не отвечала так "
                                   "долго, что его блокировку взяла другая копия программы. "
                                   "Отметки месяца не сохранены и остаются в памяти: они будут "
                                   "записаны при следующем сохранении месяца.")
                        .arg(DisplayPath(m_linesPath))
                        .toStdString());
            }
            continue;
        }
        m_linesShape = WrittenYearFileShape(lines);
        FYearLines = std::move(lines);
        return;
    }
}

bool HolidayYearStore::readUnderLock(std::vector<std::string> &lines) const
{
    // Each read goes to the server through a fresh name; one that still comes cut, or a
    // "no such file" the server contradicts, is tried again a little later, when the
    // client has had time to drop what it kept.
    static constexpr int kReads = 3;
    bool contradicted = false;
    for (int attempt = 1;; ++attempt) {
        YearFileShape shape;
        bool read = false;
        try {
            read = ReadYearFile(m_linesPath, lines, &shape, YearFileRead::Fresh);
        } catch (const Error &) {
            // A regular file that cannot be read may hold other copies' marks: it is never
            // written over unread. Anything else in its place (a folder, a pipe) is written
            // as it always was, and the write gives its own message. A link is never
            // written through, not even one whose target is gone.
            if (QFileInfo(m_linesPath).isFile() || IsLinkAt(m_linesPath))
                throw;
            return false;
        }
        if (read) {
            // What a hand-made file never had (a last line end, only lines of the format)
            // is not asked of it.
            if (KeepsShape(shape, m_linesShape))
                return true;
            contradicted = false;
        } else {
            if (IsMissingOnServer(m_linesPath))
                return false;
            contradicted = true;
        }
        if (attempt == kReads)
            break;
        QThread::msleep(static_cast<unsigned long>(100 * attempt));
    }
    lines.clear();
    throw YearFileBusy(
        (contradicted
                ? QStringLiteral("Не удалось сохранить файл %1: папка данных отвечает, что его "
                                 "нет, но он там есть.")
                : QStringLiteral("Не удалось сохранить файл %1: папка данных отдаёт его не "
                                 "целиком."))
            .arg(DisplayPath(m_linesPath))
            .append(QStringLiteral(" Отметки месяца не сохранены и остаются в памяти: они "
                                   "будут записаны при следующем сохранении месяца."))
            .toStdString());
}

void HolidayYearStore::setLoadedMonth(std::uint16_t year, std::uint16_t month)
{
    FLoadedYear = year;
    FLoadedMonth = month;
}

} // namespace kalvix
