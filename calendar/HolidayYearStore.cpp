#include "HolidayYearStore.h"

#include "FolderThread.h"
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
#include <mutex>

namespace kalvix {

namespace {

// A save the folder or another copy's lock refused: why, and that the marks are kept.
YearFileBusy SaveRefused(const QString &why)
{
    return YearFileBusy((why
        + QStringLiteral(" Отметки месяца не сохранены и остаются в памяти: они будут записаны "
                         "при следующем сохранении месяца."))
                            .toStdString());
}

// Runs job on the data folder's thread and done on this one: at once when the job ends
// within patience (late false), else when it ends, through the event loop (late true).
bool runFolderJob(std::function<void()> job, std::function<void(bool late)> done, QObject *context,
    std::chrono::milliseconds patience)
{
    FolderThread &folder = FolderThread::instance();
    auto late = std::make_shared<bool>(false);
    const bool inTime = folder.run(
        std::move(job), [late, done = std::move(done)] { done(*late); }, context, patience);
    // Before the event loop can hand a late done over.
    *late = !inTime;
    return inTime;
}

bool takeLock(QLockFile &lock, const QString &lockPath, const YearFileLockTimes &times)
{
    // Qt takes a lock over by its age too, whoever holds it. A copy whose share stopped
    // answering in the middle of its save is alive all the same, and would go on to rename
    // what it read before over the taker's work. So Qt is left to take over only the locks
    // of processes of this computer that are gone, and the age is asked only of a lock of
    // another computer, whose holder cannot be seen from here (or of one that names no
    // holder). A holder that lost its lock all the same finds out before its rename.
    lock.setStaleLockTime(0);
    const QDeadlineTimer deadline(times.WaitMs);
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
            && qAbs(held.lastModified().msecsTo(QDateTime::currentDateTime())) > times.StaleMs)
            lock.removeStaleLockFile();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(std::min<qint64>(20, deadline.remainingTime()));
    }
}

// Keeps a lock that must never be unlocked (its file is another copy's now) for the rest of
// the process, where no destructor reaches it.
void abandonLock(std::unique_ptr<QLockFile> lock)
{
    static std::mutex mutex;
    static auto *abandoned = new std::vector<QLockFile *>;
    const std::lock_guard guard(mutex);
    abandoned->push_back(lock.release());
}

// A save given up just before its rename because its lock was no longer its own.
struct LockTakenOver
{
};

bool readUnderLock(
    const QString &path, const YearFileShape &expected, std::vector<std::string> &lines)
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
            read = ReadYearFile(path, lines, &shape, YearFileRead::Fresh);
        } catch (const Error &) {
            // A regular file that cannot be read may hold other copies' marks: it is never
            // written over unread. Anything else in its place (a folder, a pipe) is written
            // as it always was, and the write gives its own message. A link is never
            // written through, not even one whose target is gone.
            if (QFileInfo(path).isFile() || IsLinkAt(path))
                throw;
            return false;
        }
        if (read) {
            // What a hand-made file never had (a last line end, only lines of the format)
            // is not asked of it.
            if (KeepsShape(shape, expected))
                return true;
            contradicted = false;
        } else {
            if (IsMissingOnServer(path))
                return false;
            contradicted = true;
        }
        if (attempt == kReads)
            break;
        QThread::msleep(static_cast<unsigned long>(100 * attempt));
    }
    lines.clear();
    throw SaveRefused(
        (contradicted ? QStringLiteral("Не удалось сохранить файл %1: папка данных отвечает, что "
                                       "его нет, но он там есть.")
                      : QStringLiteral("Не удалось сохранить файл %1: папка данных отдаёт его не "
                                       "целиком."))
            .arg(DisplayPath(path)));
}

} // namespace

// A write of the year file under its lock, on copies: what it starts from and what it ends
// with.
struct HolidayYearStore::Rewrite
{
    QString path;
    YearFileLockTimes lockTimes;
    std::vector<std::string> held; // the lines in memory: written when the file is gone
    YearFileShape shape;
    std::function<void(std::vector<std::string> &lines)> change;
    // What it did: the file's lines as written and their shape, or the error.
    std::vector<std::string> written;
    YearFileShape writtenShape;
    std::exception_ptr error;
    bool skipped = false;
    bool skipIfMissing = false;

    void run()
    {
        try {
            // The built-in fill of a month left as it came is not written where no file is.
            if (skipIfMissing && !QFileInfo::exists(path)) {
                skipped = true;
                return;
            }
            rewrite();
        } catch (...) {
            error = std::current_exception();
        }
    }

    void rewrite();
};

void HolidayYearStore::Rewrite::rewrite()
{
    const QString lockPath = path + QStringLiteral(".lock");
    // A save whose lock was taken over while it hung reads, merges and writes again; a
    // share that keeps hanging that long ends it with a box.
    static constexpr int kTries = 3;
    for (int attempt = 1;; ++attempt) {
        auto lock = std::make_unique<QLockFile>(lockPath);
        if (!takeLock(*lock, lockPath, lockTimes)) {
            throw SaveRefused(
                QStringLiteral("Не удалось сохранить файл %1: другая копия программы держит его "
                               "блокировку дольше %2 с.")
                    .arg(DisplayPath(path))
                    .arg((lockTimes.WaitMs + 999) / 1000));
        }
        // The lock as this copy made it, as the server holds it; read through a fresh name
        // named after the year file, so that one a killed save left is removed at the next
        // start with the save's other leftovers.
        QByteArray mine;
        if (lock->isLocked())
            ReadFileFreshlyAs(lockPath, path, mine);
        std::vector<std::string> lines;
        // A file gone since it was read is written again from the lines in memory, as a
        // copy alone on its folder always did.
        if (!readUnderLock(path, shape, lines))
            lines = held;
        change(lines);
        try {
            WriteYearFile(path, lines, [&] {
                QByteArray now;
                if (!mine.isEmpty()
                    && (ReadFileFreshlyAs(lockPath, path, now) != FileReadResult::Read
                        || now != mine))
                    throw LockTakenOver {};
            });
        } catch (const LockTakenOver &) {
            // The lock's file is another copy's now, and unlocking removes the file by its
            // name: this lock is let go without that (its handle is of a file already gone).
            abandonLock(std::move(lock));
            if (attempt == kTries) {
                throw SaveRefused(
                    QStringLiteral("Не удалось сохранить файл %1: папка данных не отвечала так "
                                   "долго, что его блокировку взяла другая копия программы.")
                        .arg(DisplayPath(path)));
            }
            continue;
        }
        writtenShape = WrittenYearFileShape(lines);
        written = std::move(lines);
        return;
    }
}

QString HolidayYearStore::HolidayFileName(std::uint16_t year)
{
    return HolidayYearFileName(year, m_extension);
}

QString HolidayYearStore::HolidayFilePath(std::uint16_t year)
{
    NormalizeHolidayDirectory(m_directory);
    return m_directory + HolidayFileName(year);
}

HolidayYearStore::HolidayYearStore()
    : m_context(std::make_unique<QObject>())
    , m_patience(kPatience)
{
}

HolidayYearStore::~HolidayYearStore() = default;

void HolidayYearStore::LoadHolidays(
    std::uint16_t year, std::uint16_t month, std::uint16_t daysInMonth)
{
    // Changes of the month left that its save, still out, does not carry are kept for it.
    carryChangesSinceSent();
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
    m_fileSeen = false;
    const std::uint64_t generation = ++m_generation;
    ++m_version;
    m_loadPending = true;
    m_followPending = false;

    struct Read
    {
        std::vector<std::string> lines;
        YearFileShape shape;
        bool found = false;
        std::exception_ptr error;
    };
    auto read = std::make_shared<Read>();
    const bool inTime = runFolderJob(
        [read, path = m_linesPath] {
            try {
                read->found = ReadYearFile(path, read->lines, &read->shape);
            } catch (...) {
                read->lines.clear();
                read->error = std::current_exception();
            }
        },
        [this, read, generation, month, daysInMonth](bool late) {
            if (generation != m_generation)
                return;
            m_loadPending = false;
            // On a failure the lines stay empty, and unsaveable until a later load of a
            // file succeeds.
            if (read->error) {
                if (late)
                    failedLate(read->error);
                return;
            }
            takeLoadedLines(std::move(read->lines), read->shape, read->found, month, daysInMonth);
            if (late)
                shownLate();
        },
        m_context.get(), m_patience);
    if (inTime && read->error)
        std::rethrow_exception(read->error);
}

void HolidayYearStore::takeLoadedLines(std::vector<std::string> lines, const YearFileShape &shape,
    bool found, std::uint16_t month, std::uint16_t daysInMonth)
{
    FYearLines = std::move(lines);
    m_linesShape = shape;
    m_fileSeen = found;
    if (found) {
        ParseMonthHolidays(month, daysInMonth);
    } else {
        // A year without a file that the built-in calendar knows is that calendar's fill
        // until a mark in it changes; the first save then writes the whole year.
        YearDayMarks builtIn;
        if (BuiltInYearMarks(m_linesYear, builtIn)) {
            PutYearDayMarks(FYearLines, builtIn);
            m_linesBuiltIn = true;
            ParseMonthHolidays(month, daysInMonth);
        }
    }
    m_readMarks = FMarks;
    m_readDaysInMonth = daysInMonth;
    m_linesSaveable = true;
    ++m_version;
    if (putCarriedOnTop(month))
        saveLater();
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
    return FMarks == MonthDayMarks {} && FYearLines.empty() && !m_fileSeen;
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
    // One save at a time: the marks changed meanwhile are saved when the one out ends.
    if (m_writePending)
        return false;
    StoreMonthLine(FLoadedMonth);
    auto rewrite = std::make_shared<Rewrite>();
    // The built-in fill is not written for a month left as it came; nor over a file another
    // copy has written since, whose lines the save merges with.
    rewrite->skipIfMissing = m_linesBuiltIn && !HasUnsavedChanges();
    const std::uint16_t month = FLoadedMonth;
    const std::uint16_t days = m_readDaysInMonth;
    const MonthDayMarks read = m_readMarks;
    const MonthDayMarks sent = FMarks;
    auto merged = std::make_shared<MonthDayMarks>();
    rewrite->change = [month, days, read, sent, merged](std::vector<std::string> &lines) {
        *merged = MergeMonthMarks(FindMonthMarks(lines, month, days), read, sent);
        PutMonthMarks(lines, month, *merged);
    };
    m_sent = MonthMarksChange { m_linesPath, FLoadedYear, month, days, read, sent };
    const std::uint64_t serial = ++m_saveSerial;
    const std::uint64_t generation = m_generation;
    const MonthMarksChange change = *m_sent;
    bool written = false;
    const bool inTime = sendRewrite(rewrite, [=, this, &written](bool late) {
        m_sent.reset();
        if (generation != m_generation) {
            // The month was left while its save was out. Written, nothing is left to do;
            // failed, its changes are kept for the month, before those made after it.
            if (rewrite->error) {
                auto after = std::find_if(m_carried.begin(), m_carried.end(),
                    [serial](const Carried &carried) { return carried.AfterSave == serial; });
                m_carried.insert(after, Carried { change, 0 });
                failedLate(rewrite->error);
            }
            return;
        }
        if (rewrite->error) {
            if (late)
                failedLate(rewrite->error);
            return;
        }
        if (rewrite->skipped)
            return;
        takeWritten(*rewrite);
        // What was written is the month as last read; what changed since it was sent
        // stays on top, unsaved.
        FMarks = MergeMonthMarks(*merged, sent, FMarks);
        m_readMarks = *merged;
        if (FMarks != *merged)
            PutMonthMarks(FYearLines, month, FMarks);
        if (!late)
            written = true; // the caller is still there to hear it
        if (late) {
            shownLate();
            if (HasUnsavedChanges())
                saveLater();
        }
    });
    if (!inTime)
        return false;
    if (rewrite->error)
        std::rethrow_exception(rewrite->error);
    return written;
}

void HolidayYearStore::takeWritten(Rewrite &rewrite)
{
    FYearLines = std::move(rewrite.written);
    m_linesShape = rewrite.writtenShape;
    m_fileSeen = true;
    ++m_version;
}

bool HolidayYearStore::sendRewrite(
    const std::shared_ptr<Rewrite> &rewrite, std::function<void(bool late)> applied)
{
    rewrite->path = m_linesPath;
    rewrite->lockTimes = m_lockTimes;
    rewrite->held = FYearLines;
    rewrite->shape = m_linesShape;
    m_writePending = true;
    m_writeGeneration = m_generation;
    m_writeOf = { m_linesPath, m_linesYear, FLoadedMonth, m_readDaysInMonth, FMarks, FMarks };
    return runFolderJob([rewrite] { rewrite->run(); },
        [this, applied = std::move(applied)](bool late) {
            m_writePending = false;
            applied(late);
        },
        m_context.get(), m_patience);
}

bool HolidayYearStore::FollowYearFile()
{
    if (FSaveSuspended || !m_linesSaveable || m_linesYear != FLoadedYear)
        return false;
    // Never queued behind a job that is out: the folder is not answering, and what is out
    // brings the file's news with it.
    if (IsWaitingForFolder() || FolderThread::instance().isLate())
        return false;
    struct Read
    {
        std::vector<std::string> lines;
        YearFileShape shape;
        bool read = false;
    };
    auto result = std::make_shared<Read>();
    const std::uint64_t version = m_version;
    bool changed = false;
    m_followPending = true;
    runFolderJob(
        [result, path = m_linesPath] {
            try {
                // By its name: a fresh link would change the folder, whose changes start a
                // follow.
                result->read = ReadYearFile(path, result->lines, &result->shape);
            } catch (...) {
                result->read = false;
            }
        },
        [this, result, version, &changed](bool late) {
            m_followPending = false;
            // Read before a result that was taken meanwhile: that one is newer.
            if (version != m_version)
                return;
            // A cut read shows nothing: the next save reads the file again under its lock.
            if (!result->read || !KeepsShape(result->shape, m_linesShape))
                return;
            m_linesShape = result->shape;
            // The other months too are taken as the file holds them now, for what is read of
            // the whole year (the year's report).
            const MonthDayMarks inFile
                = FindMonthMarks(result->lines, FLoadedMonth, m_readDaysInMonth);
            const MonthDayMarks merged = MergeMonthMarks(inFile, m_readMarks, FMarks);
            const bool unsaved = HasUnsavedChanges();
            FYearLines = std::move(result->lines);
            if (unsaved)
                PutMonthMarks(FYearLines, FLoadedMonth, merged);
            m_readMarks = inFile;
            ++m_version;
            const bool marksChanged = merged != FMarks;
            FMarks = merged;
            if (!late)
                changed = marksChanged;
            else if (marksChanged)
                shownLate();
        },
        m_context.get(), m_patience);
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
    if (m_writePending)
        throw Error(QStringLiteral("Папка данных не отвечает: файл %1 не изменён. Повторите, когда "
                                   "она ответит.")
                        .arg(DisplayPath(m_linesPath))
                        .toStdString());
    auto rewrite = std::make_shared<Rewrite>();
    rewrite->change = change;
    const std::uint64_t generation = m_generation;
    const MonthDayMarks sent = FMarks;
    const bool inTime = sendRewrite(rewrite, [=, this](bool late) {
        if (generation != m_generation) {
            if (rewrite->error)
                failedLate(rewrite->error);
            return;
        }
        if (rewrite->error) {
            if (late)
                failedLate(rewrite->error);
            return;
        }
        takeWritten(*rewrite);
        ParseMonthHolidays(month, daysInMonth);
        m_readMarks = FMarks;
        m_readDaysInMonth = daysInMonth;
        if (late) {
            // Marks changed while the change was out stay on top of it, unsaved.
            FMarks = MergeMonthMarks(m_readMarks, sent, FMarks);
            if (HasUnsavedChanges()) {
                PutMonthMarks(FYearLines, month, FMarks);
                saveLater();
            }
            shownLate();
        }
    });
    if (!inTime)
        return false;
    if (rewrite->error)
        std::rethrow_exception(rewrite->error);
    return true;
}

std::vector<MonthMarksChange> HolidayYearStore::UnsavedMonthChanges() const
{
    std::vector<MonthMarksChange> changes;
    for (const Carried &carried : m_carried)
        changes.push_back(carried.Change);
    if (m_sent)
        changes.push_back(*m_sent);
    if (m_linesSaveable && HasUnsavedChanges()) {
        // Since the save that is out, if it is this month's.
        const bool sentHere
            = m_sent && m_sent->Path == m_linesPath && m_sent->Month == FLoadedMonth;
        const MonthDayMarks &from = sentHere ? m_sent->Marks : m_readMarks;
        if (FMarks != from)
            changes.push_back(
                { m_linesPath, m_linesYear, FLoadedMonth, m_readDaysInMonth, from, FMarks });
    }
    return changes;
}

void HolidayYearStore::PutBackChange(const MonthMarksChange &change)
{
    m_carried.push_back({ change, 0 });
    if (m_linesSaveable && !m_loadPending && change.Path == m_linesPath
        && change.Year == m_linesYear && change.Month == FLoadedMonth)
        putCarriedOnTop(FLoadedMonth);
}

bool HolidayYearStore::putCarriedOnTop(std::uint16_t month)
{
    bool put = false;
    for (auto carried = m_carried.begin(); carried != m_carried.end();) {
        const MonthMarksChange &change = carried->Change;
        if (change.Path != m_linesPath || change.Year != m_linesYear || change.Month != month) {
            ++carried;
            continue;
        }
        FMarks = MergeMonthMarks(FMarks, change.Read, change.Marks);
        carried = m_carried.erase(carried);
        put = true;
    }
    if (put)
        PutMonthMarks(FYearLines, month, FMarks);
    return put && HasUnsavedChanges();
}

void HolidayYearStore::carryChangesSinceSent()
{
    // A save or a change of the whole file (a fill) that is out belongs to the month the
    // marks in memory are of; what changed since it went out is carried, after that save.
    if (!m_writePending || m_generation != m_writeGeneration || !m_linesSaveable)
        return;
    if (FMarks != m_writeOf.Marks) {
        MonthMarksChange since = m_writeOf;
        since.Marks = FMarks;
        m_carried.push_back({ since, m_sent ? m_saveSerial : 0 });
    }
}

void HolidayYearStore::shownLate()
{
    if (m_hooks.Shown)
        m_hooks.Shown();
}

void HolidayYearStore::failedLate(std::exception_ptr error)
{
    if (m_hooks.Failed)
        m_hooks.Failed(std::move(error));
}

void HolidayYearStore::saveLater()
{
    if (m_saveLaterPosted)
        return;
    m_saveLaterPosted = true;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this] {
            m_saveLaterPosted = false;
            if (!HoldsChangesToWrite())
                return;
            try {
                if (SaveHolidays())
                    shownLate();
            } catch (...) {
                failedLate(std::current_exception());
            }
        },
        Qt::QueuedConnection);
}

void HolidayYearStore::setLoadedMonth(std::uint16_t year, std::uint16_t month)
{
    FLoadedYear = year;
    FLoadedMonth = month;
}

} // namespace kalvix
