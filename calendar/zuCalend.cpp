#include "zuCalend.h"

#include "Cp1251.h"
#include "Cp1251Codec.h"
#include "Error.h"
#include "ErrorGuard.h"
#include "zuTypes.h"

#include <QHelpEvent>
#include <QMetaObject>
#include <QPainter>
#include <QToolTip>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <string_view>

namespace kalvix {

namespace {

// "From" the weekday a day off was moved from, preposition and case as Russian has them.
constexpr std::array<std::string_view, 7> kFromWeekdayTexts = {
    u8"с понедельника"_w1251,
    u8"со вторника"_w1251,
    u8"со среды"_w1251,
    u8"с четверга"_w1251,
    u8"с пятницы"_w1251,
    u8"с субботы"_w1251,
    u8"с воскресенья"_w1251,
};

std::string twoDigits(unsigned value)
{
    return std::string { char('0' + value / 10 % 10), char('0' + value % 10) };
}

int monthKey(int year, int month)
{
    return year * 100 + month;
}

} // namespace

std::string TransferredDayOffHint(std::optional<std::uint32_t> movedFrom)
{
    if (!movedFrom)
        return std::string(u8"Перенесённый выходной день"_w1251);
    const auto year = static_cast<std::uint16_t>(*movedFrom / 10000);
    const auto month = static_cast<std::uint16_t>(*movedFrom / 100 % 100);
    const auto day = static_cast<std::uint16_t>(*movedFrom % 100);
    const std::int32_t weekday = zuTypes::WeekDayOf(day, month, year);
    std::string hint(u8"Выходной день, перенесённый "_w1251);
    hint += weekday >= 1 && weekday <= 7
        ? std::string(kFromWeekdayTexts[static_cast<std::size_t>(weekday - 1)])
        : std::string(u8"с"_w1251);
    return hint + ' ' + twoDigits(day) + '.' + twoDigits(month) + '.' + std::to_string(year);
}

namespace {

zuCalendar::ErrorHandler &destructorErrorHandler()
{
    static zuCalendar::ErrorHandler handler
        = [](const std::exception &error) { ReportError(error.what()); };
    return handler;
}

} // namespace

zuCalendar::zuCalendar(QWidget *owner)
    : TCalendar(owner)
{
    // The loaded month is the shown one from the start, so that no refresh during
    // construction sees a change of month; and nothing saves until construction is over.
    m_store.setLoadedMonth(Year(), Month());
    m_store.setSaveSuspended(false);
    FHolidayYesAutoSaveToFile = false;
    m_store.setHolidays(0);
    m_store.setLateHooks({ [this] {
                              update();
                              emit lateMarksShown();
                          },
        [](std::exception_ptr error) { RunGuarded([&] { std::rethrow_exception(error); }); } });

    FSaturdayColor = 0x000000;
    FSaturdayBkColor = 0xFFFFFF;
    FSundayColor = 0x0000FF;
    FSundayBkColor = 0xFFFFFF;
    FHolidayColor = 0xFFFFFF;
    FHolidayBkColor = 0x0000FF;
    setStartOfWeek(1);

    try {
        LoadHolidays();
    } catch (const std::exception &error) {
        const std::string message = error.what();
        QMetaObject::invokeMethod(
            this, [message] { ReportError(message); }, Qt::QueuedConnection);
    }
    RefreshCalendar();
    FHolidayYesAutoSaveToFile = true;
}

zuCalendar::~zuCalendar()
{
    if (!FHolidayYesAutoSaveToFile)
        return;
    // Only a change goes to the file at the close: a year without marks gets no file, and
    // an unchanged year is not written again (on a shared folder every needless rewrite is
    // one more chance to put back what another copy has just replaced).
    if (!m_store.HoldsChangesToWrite())
        return;
    try {
        SaveHolidays();
    } catch (const std::exception &error) {
        if (destructorErrorHandler())
            destructorErrorHandler()(error);
    }
}

void zuCalendar::setDestructorErrorHandler(ErrorHandler handler)
{
    destructorErrorHandler() = std::move(handler);
}

void zuCalendar::setColor(TColor &field, TColor color)
{
    if (field == color)
        return;
    field = color;
    update();
}

void zuCalendar::setHolidayColor(TColor color)
{
    setColor(FHolidayColor, color);
}

void zuCalendar::setHolidayBkColor(TColor color)
{
    setColor(FHolidayBkColor, color);
}

void zuCalendar::setSaturdayColor(TColor color)
{
    setColor(FSaturdayColor, color);
}

void zuCalendar::setSaturdayBkColor(TColor color)
{
    setColor(FSaturdayBkColor, color);
}

void zuCalendar::setSundayColor(TColor color)
{
    setColor(FSundayColor, color);
}

void zuCalendar::setSundayBkColor(TColor color)
{
    setColor(FSundayBkColor, color);
}

void zuCalendar::setWorkingWeekendBkColor(TColor color)
{
    setColor(FWorkingWeekendBkColor, color);
}

void zuCalendar::setDecreeDayBkColor(TColor color)
{
    setColor(FDecreeDayBkColor, color);
}

void zuCalendar::setTransferredDayOffColor(TColor color)
{
    setColor(FTransferredDayOffColor, color);
}

void zuCalendar::setTransferredDayOffBkColor(TColor color)
{
    setColor(FTransferredDayOffBkColor, color);
}

DayKindLooks zuCalendar::Looks() const
{
    DayKindLooks looks;
    looks.HolidayText = FHolidayColor;
    looks.HolidayBack = FHolidayBkColor;
    looks.TransferredDayOffText = FTransferredDayOffColor;
    looks.TransferredDayOffBack = FTransferredDayOffBkColor;
    looks.SaturdayText = FSaturdayColor;
    looks.SaturdayBack = FSaturdayBkColor;
    looks.SundayText = FSundayColor;
    looks.SundayBack = FSundayBkColor;
    looks.WorkingWeekendBack = FWorkingWeekendBkColor;
    looks.DecreeDayBack = FDecreeDayBkColor;
    return looks;
}

void zuCalendar::setHolidayNameDirDays(const QString &directory)
{
    m_store.setHolidayNameDirDays(directory);
}

void zuCalendar::setHolidayFileExtDays(const QString &extension)
{
    m_store.setHolidayFileExtDays(extension);
}

QString zuCalendar::HolidayFileName(std::uint16_t year)
{
    return m_store.HolidayFileName(year);
}

void zuCalendar::LoadHolidays()
{
    // Called by the host, the grid must show what was loaded, also after a failed load
    // has emptied the holidays. RefreshCalendar loads through loadShownMonth and paints
    // afterwards itself.
    struct RepaintAtEnd
    {
        zuCalendar &calendar;
        ~RepaintAtEnd() { calendar.update(); }
    } repaint { *this };
    loadShownMonth();
}

void zuCalendar::loadShownMonth()
{
    m_store.LoadHolidays(Year(), Month(), DaysInShownMonth());
}

bool zuCalendar::ParseMonthHolidays(std::uint16_t month)
{
    const bool taken = m_store.ParseMonthHolidays(month, DaysInShownMonth());
    update();
    return taken;
}

bool zuCalendar::IsHoliday(std::uint16_t day) const
{
    return m_store.IsHoliday(day);
}

bool zuCalendar::StoreMonthLine(std::uint16_t month)
{
    return m_store.StoreMonthLine(month);
}

bool zuCalendar::SaveHolidays()
{
    const MonthDayMarks before = m_store.Marks();
    const bool saved = m_store.SaveHolidays();
    // The save merged what other copies had saved meanwhile.
    if (m_store.Marks() != before)
        update();
    return saved;
}

bool zuCalendar::FollowYearFile()
{
    if (monthKey(Year(), Month()) != monthKey(LoadedYear(), LoadedMonth())
        || !m_store.FollowYearFile())
        return false;
    update();
    return true;
}

void zuCalendar::RefreshCalendar()
{
    const bool monthChanges = monthKey(Year(), Month()) != monthKey(LoadedYear(), LoadedMonth());
    // A failure of the hook refuses a change of month, and so does a failed save of the
    // month left while it holds marks its file lacks: the month left stays shown with its
    // holidays in memory, so they are neither lost nor stored under the month entered.
    // A failed save that would lose nothing lets the change go on, and its error is raised
    // once the new month is shown: a folder that cannot be written must not keep the
    // calendar on one month.
    const auto refuse = [monthChanges](const char *message) {
        if (!monthChanges)
            throw;
        throw ShownDateChangeRefused(message);
    };
    try {
        if (FBeforeUpDate)
            FBeforeUpDate(this);
    } catch (const ShownDateChangeRefused &) {
        throw;
    } catch (const std::exception &error) {
        refuse(error.what());
    } catch (...) {
        refuse("Unknown error");
    }
    std::exception_ptr saveFailure;
    try {
        // The save comes first and the loaded month changes only after the load, so the
        // holidays in memory always go to the file of the month they belong to. A month
        // without marks in a year without a file is left without creating one: browsing,
        // or typing a year digit by digit (2, 20, 201), leaves no empty year files. (While
        // saving is suspended nothing is saved, and the file system is asked nothing more.)
        if (monthChanges && FHolidayYesAutoSaveToFile && !m_store.SaveSuspended()
            && !m_store.HoldsNothingToSave())
            SaveHolidays();
    } catch (const std::exception &error) {
        if (m_store.HasUnsavedChanges())
            refuse(error.what());
        saveFailure = std::current_exception();
    } catch (...) {
        if (m_store.HasUnsavedChanges())
            refuse("Unknown error");
        saveFailure = std::current_exception();
    }
    if (monthChanges) {
        try {
            loadShownMonth();
        } catch (...) {
            // The new month is shown without holidays; the store refuses to save the file
            // that could not be read until a load of it succeeds.
            m_store.setLoadedMonth(Year(), Month());
            TCalendar::RefreshCalendar();
            if (saveFailure)
                RunGuarded([&] { std::rethrow_exception(saveFailure); });
            throw;
        }
        m_store.setLoadedMonth(Year(), Month());
    }
    TCalendar::RefreshCalendar();
    if (saveFailure)
        std::rethrow_exception(saveFailure);
}

bool zuCalendar::canMark(std::uint16_t day) const
{
    // A mark is refused where it could not be kept: in a month whose year file could not
    // be read (no save may write it), or while the holidays in memory are not the shown
    // month's.
    return day != 0 && day <= DaysInShownMonth() && m_store.LinesSaveable()
        && monthKey(Year(), Month()) == monthKey(LoadedYear(), LoadedMonth());
}

void zuCalendar::PaintDayCell(int col, int row, const QRect &rect, TGridDrawState state)
{
    std::string text = Cp1251FromQString(DayCellText(col, row));
    zuTypes::TrimSpaces(text);
    std::int32_t day = 0;
    const bool isDay = ReadHolidayInteger(text, day) && day >= 1 && day <= 31;
    const bool shortWorking = isDay && IsShortWorkingDay(static_cast<std::uint16_t>(day));
    if (!(state & (TGridDrawStateFlag::Selected | TGridDrawStateFlag::Focused))) {
        if (isDay) {
            const auto d = static_cast<std::uint16_t>(day);
            const std::int32_t weekday = zuTypes::WeekDayOf(d, Month(), Year());
            TCanvas &canvas = Canvas();
            if (IsWorkingWeekend(d)) {
                // A working Saturday or Sunday: the text of a working day on a background
                // of its own.
                canvas.BrushColor = FWorkingWeekendBkColor;
            } else if (weekday == 6) {
                canvas.BrushColor = FSaturdayBkColor;
                canvas.FontColor = FSaturdayColor;
            } else if (weekday == 7) {
                canvas.BrushColor = FSundayBkColor;
                canvas.FontColor = FSundayColor;
            }
            if (IsDecreeDay(d))
                canvas.BrushColor = FDecreeDayBkColor; // the weekday's text stays
            if (IsTransferredDayOff(d)) {
                canvas.BrushColor = FTransferredDayOffBkColor;
                canvas.FontColor = FTransferredDayOffColor;
            } else if (IsHoliday(d)) {
                canvas.BrushColor = FHolidayBkColor;
                canvas.FontColor = FHolidayColor;
            }
        }
    }
    // A shortened day keeps its mark when selected too: underlined, with a dot in the
    // cell's upper right corner.
    if (shortWorking)
        Canvas().Font.setUnderline(true);
    TCalendar::PaintDayCell(col, row, rect, state);
    if (shortWorking && Canvas().Painter) {
        QPainter &painter = *Canvas().Painter;
        const int radius = std::max(2, std::min(rect.width(), rect.height()) / 10);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColorFromTColor(Canvas().FontColor));
        painter.drawEllipse(
            QPoint(rect.right() - 2 * radius, rect.top() + 2 * radius), radius, radius);
        painter.restore();
    }
}

CalendarDay zuCalendar::shownDay(std::uint16_t day) const
{
    return ReadCalendarDay({ Year(), Month(), day }, m_store.Marks());
}

bool zuCalendar::IsWorkingWeekend(std::uint16_t day) const
{
    return shownDay(day).IsWorkingWeekend();
}

bool zuCalendar::IsShortWorkingDay(std::uint16_t day) const
{
    return day <= DaysInShownMonth() && shownDay(day).IsShortWorkingDay();
}

bool zuCalendar::IsDecreeNonWorkingDay(std::uint16_t day) const
{
    return day <= DaysInShownMonth() && shownDay(day).IsDecreeNonWorkingDay();
}

std::string zuCalendar::DayHint(std::uint16_t day) const
{
    if (day == 0 || day > DaysInShownMonth())
        return {};
    if (IsTransferredDayOff(day))
        return TransferredDayOffHint(BuiltInDayOffMovedFrom(Year(), Month(), day));
    if (IsHoliday(day))
        return std::string(u8"Праздник"_w1251);
    std::string hint;
    if (IsDecreeNonWorkingDay(day)) {
        const QString decree = BuiltInDecreeName(Year(), Month(), day);
        hint = std::string(u8"Нерабочий день с сохранением заработной платы ("_w1251)
            + (decree.isEmpty() ? std::string(u8"указ"_w1251) : Cp1251FromQString(decree)) + ")";
    }
    if (IsWorkingWeekend(day)) {
        const bool saturday = zuTypes::WeekDayOf(day, Month(), Year()) == 6;
        if (hint.empty())
            hint = saturday ? std::string(u8"Рабочая суббота"_w1251)
                            : std::string(u8"Рабочее воскресенье"_w1251);
        else
            hint += saturday ? std::string(u8", рабочая суббота"_w1251)
                             : std::string(u8", рабочее воскресенье"_w1251);
    }
    if (IsShortWorkingDay(day)) {
        hint += hint.empty() ? std::string(u8"Сокращённый рабочий день (на 1 час короче)"_w1251)
                             : std::string(u8", сокращённый день (на 1 час короче)"_w1251);
    }
    return hint;
}

bool zuCalendar::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        int col = 0;
        int row = 0;
        std::int32_t day = 0;
        std::string text;
        if (CellAt(help->pos(), col, row)) {
            text = Cp1251FromQString(DayCellText(col, row));
            zuTypes::TrimSpaces(text);
        }
        const std::string hint = ReadHolidayInteger(text, day) && day >= 1 && day <= 31
            ? DayHint(static_cast<std::uint16_t>(day))
            : std::string();
        if (hint.empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), QStringFromCp1251(hint), this);
        }
        return true;
    }
    return TCalendar::event(event);
}

bool zuCalendar::ReplaceYearMarks(const YearDayMarks &marks)
{
    if (marks.Year != Year() || !canMark(1))
        return false;
    // The year file as it is now gets the marks, whatever other copies saved into it: a
    // fill replaces the whole year. A failure leaves the file and the memory as they were.
    // A copy of the marks: a folder that answers late changes the file after this returns.
    const bool replaced = m_store.ChangeYearFile(
        [marks](std::vector<std::string> &lines) { PutYearDayMarks(lines, marks); }, Month(),
        DaysInShownMonth());
    update();
    return replaced;
}

void zuCalendar::PutBackChange(const MonthMarksChange &change)
{
    m_store.PutBackChange(change);
    // Its month shown: entering it puts the change on top of the month as its file holds it.
    if (change.Year != Year() || change.Month != Month())
        setShownDate(change.Year, change.Month, 1);
    update();
}

YearDayMarks zuCalendar::ShownYearMarks() const
{
    std::vector<std::string> lines = m_store.YearLines();
    YearDayMarks marks = ReadYearDayMarks(lines, Year());
    // The shown month as it is in memory, which is what its line gets on the next save.
    marks.Months[static_cast<std::size_t>(Month() - 1)] = m_store.Marks();
    return marks;
}

std::string zuCalendar::DayOfWeekText() const
{
    return WeekDayWord(Day(), Month(), Year());
}

bool zuCalendar::AddHoliday(std::uint16_t day)
{
    if (!canMark(day) || IsHoliday(day))
        return false;
    m_store.setHolidays(Holidays() | HolidayBit(day));
    StoreMonthLine(Month());
    RefreshCalendar();
    return true;
}

bool zuCalendar::RemoveHoliday(std::uint16_t day)
{
    if (!canMark(day) || !IsHoliday(day))
        return false;
    m_store.setHolidays(Holidays() & ~HolidayBit(day));
    StoreMonthLine(Month());
    RefreshCalendar();
    return true;
}

bool zuCalendar::MarkDayHoliday()
{
    return AddHoliday(Day());
}

bool zuCalendar::UnmarkDayHoliday()
{
    return RemoveHoliday(Day());
}

DayKindCounts zuCalendar::CountMonthDayKinds()
{
    return CountDayKinds(Year(), Month(), m_store.Marks(), 1, DaysInShownMonth());
}

void zuCalendar::CountMonthDayKinds(std::int32_t &WorkDays, std::int32_t &Saturdays,
    std::int32_t &Sundays, std::int32_t &Holidays, std::int32_t &WorkDayHolidays,
    std::int32_t &SaturdayHolidays, std::int32_t &SundayHolidays)
{
    const DayKindCounts counts = CountMonthDayKinds();
    WorkDays = counts.WorkDays;
    Saturdays = counts.Saturdays;
    Sundays = counts.Sundays;
    Holidays = counts.Holidays;
    WorkDayHolidays = counts.WorkDayHolidays;
    SaturdayHolidays = counts.SaturdayHolidays;
    SundayHolidays = counts.SundayHolidays;
}

HolidayYearReader zuCalendar::YearFileReader() const
{
    return HolidayYearReader(HolidayNameDirDays(), HolidayFileExtDays());
}

std::optional<HeldMonthMarks> zuCalendar::HeldMonth() const
{
    if (!m_store.LinesSaveable()
        || monthKey(Year(), Month()) != monthKey(LoadedYear(), LoadedMonth()))
        return std::nullopt;
    return HeldMonthMarks { Year(), Month(), m_store.Marks() };
}

} // namespace kalvix
