#include "HolidayYearReader.h"

#include "FolderThread.h"
#include "ProductionCalendar.h"
#include "RegularFile.h"
#include "__Date.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace kalvix {

namespace {

// One read of a year file: the file's lines, or no file, or what went wrong.
struct ReadOfYearFile
{
    bool found = false;
    std::vector<std::string> lines;
    std::exception_ptr error;
};

// What this process last read of each year file, and the reads still out on a folder that
// did not answer in time. Only the window's thread asks, but a test may read from another.
class YearFileMemory
{
public:
    static YearFileMemory &instance()
    {
        static YearFileMemory memory;
        return memory;
    }

    void keep(const QString &path, const ReadOfYearFile &read)
    {
        std::lock_guard lock(m_mutex);
        m_pending.erase(path);
        // A read that failed tells nothing of the file's holidays: what was read before stays.
        if (read.error)
            return;
        // A handful of years is what counts cross; a long walk must not grow it without end.
        if (m_kept.size() >= kKeptFiles && !m_kept.count(path)) {
            auto oldest = m_kept.begin();
            for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
                if (it->second.readAt < oldest->second.readAt)
                    oldest = it;
            }
            m_kept.erase(oldest);
        }
        m_kept[path] = { read.found, read.lines, std::chrono::steady_clock::now() };
    }

    std::optional<ReadOfYearFile> kept(const QString &path) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_kept.find(path);
        if (it == m_kept.end())
            return std::nullopt;
        ReadOfYearFile read;
        read.found = it->second.found;
        read.lines = it->second.lines;
        return read;
    }

    bool pending(const QString &path) const
    {
        std::lock_guard lock(m_mutex);
        return m_pending.count(path) != 0;
    }
    void setPending(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        m_pending.insert(path);
    }

    void forget()
    {
        std::lock_guard lock(m_mutex);
        m_kept.clear();
        m_pending.clear();
    }

private:
    static constexpr std::size_t kKeptFiles = 64;
    struct Kept
    {
        bool found = false;
        std::vector<std::string> lines;
        std::chrono::steady_clock::time_point readAt;
    };
    mutable std::mutex m_mutex;
    std::map<QString, Kept> m_kept;
    std::set<QString> m_pending;
};

// The year file read on the data folder's thread; nothing when the folder did not give it
// in time. A file whose read is still out is not asked again: the new read would only wait
// behind the old one, and a hung share would collect one per keystroke.
std::optional<ReadOfYearFile> readOnTheFolderThread(const QString &path)
{
    YearFileMemory &memory = YearFileMemory::instance();
    if (memory.pending(path))
        return std::nullopt;
    FolderThread &folder = FolderThread::instance();
    auto read = std::make_shared<ReadOfYearFile>();
    const bool inTime = folder.run(
        [path, read] {
            try {
                read->found = ReadYearFile(path, read->lines);
            } catch (...) {
                read->error = std::current_exception();
            }
        },
        // In time or late, the read is what the next count falls back on. The application
        // outlives every reader, and a late read belongs to no reader in particular.
        [path, read] { YearFileMemory::instance().keep(path, *read); },
        QCoreApplication::instance(), FolderThread::kPatience);
    if (!inTime) {
        memory.setPending(path);
        return std::nullopt;
    }
    return *read;
}

} // namespace

void ForgetYearFileReads()
{
    YearFileMemory::instance().forget();
}

HolidayYearReader::HolidayYearReader(QString directory, QString extension)
    : m_directory(std::move(directory))
    , m_extension(std::move(extension))
{
    NormalizeHolidayDirectory(m_directory);
}

QString HolidayYearReader::YearFilePath(std::uint16_t year) const
{
    QString extension = m_extension;
    return QFileInfo(m_directory + HolidayYearFileName(year, extension)).absoluteFilePath();
}

const std::vector<std::string> &HolidayYearReader::YearLines(std::uint16_t year)
{
    if (!m_linesRead || m_linesYear != year) {
        // Nothing is kept of a read that failed: the next question reads the file again.
        m_linesRead = false;
        m_lines.clear();
        m_linesSource = YearSource::File;
        const QString path = YearFilePath(year);
        std::optional<ReadOfYearFile> read = readOnTheFolderThread(path);
        if (read) {
            if (read->error)
                std::rethrow_exception(read->error);
        } else {
            read = YearFileMemory::instance().kept(path);
            if (!read) {
                YearDayMarks builtIn;
                if (!BuiltInYearMarks(year, builtIn))
                    throw CalendarNotAnswering(year,
                        QStringLiteral("Папка данных не отвечает: файл %1 не прочитан.")
                            .arg(DisplayPath(path))
                            .toStdString());
                read.emplace(); // no file known: the built-in calendar's fill below
            }
            m_answeredWithoutTheFolder = true;
            FolderThread::instance().tellNotAnswering();
        }
        m_lines = std::move(read->lines);
        if (!read->found) {
            m_linesSource = YearSource::None;
            YearDayMarks builtIn;
            if (BuiltInYearMarks(year, builtIn)) {
                PutYearDayMarks(m_lines, builtIn);
                m_linesSource = YearSource::BuiltIn;
            }
        }
        m_linesTellTransfers = false;
        for (const std::string &line : m_lines) {
            std::int32_t month = 0;
            std::string days;
            if (ReadDayMarkLine(line, DayMarkKind::TransferredDayOff, month, days)) {
                m_linesTellTransfers = true;
                break;
            }
        }
        // Parsed once per read: the counts ask a month's marks for every day they look at.
        for (std::uint16_t month = 1; month <= 12; ++month) {
            const auto length = static_cast<std::uint16_t>(MonthLengthClamped(year, month));
            m_marks[month - 1] = FindMonthMarks(m_lines, month, length);
        }
        m_linesYear = year;
        m_linesRead = true;
    }
    return m_lines;
}

HolidayYearReader::YearSource HolidayYearReader::SourceOf(std::uint16_t year)
{
    YearLines(year);
    return m_linesSource;
}

bool HolidayYearReader::TellsTransferredDaysOff(std::uint16_t year)
{
    YearLines(year);
    return m_linesTellTransfers;
}

MonthDayMarks HolidayYearReader::MonthMarks(std::uint16_t year, std::uint16_t month)
{
    YearLines(year);
    if (month < 1 || month > 12)
        return {};
    return m_marks[static_cast<std::size_t>(month - 1)];
}

} // namespace kalvix
