#include "TCalendar.h"

#include "ErrorGuard.h"

#include "Cp1251Codec.h"
#include "zuTypes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <exception>

namespace kalvix {

namespace {

const char *const kDateEncodeError = "Invalid argument to date encode";

// The toolkit's weekday numbering, 0 Sunday .. 6 Saturday, of a date.
int sundayBasedWeekday(const QDate &date)
{
    return date.dayOfWeek() % 7; // QDate: 1 Monday .. 7 Sunday
}

// Short names in the toolkit's numbering, taken from the date library's names of a week
// whose days are known: 2 January 2000 was a Sunday.
const std::array<QString, 7> &shortWeekdayNames()
{
    static const std::array<QString, 7> names = [] {
        std::array<QString, 7> result;
        for (int weekday = 0; weekday < 7; ++weekday) {
            result[static_cast<std::size_t>(weekday)] = QStringFromCp1251(
                zuTypes::WeekDayName(false, static_cast<std::uint16_t>(2 + weekday), 1, 2000));
        }
        return result;
    }();
    return names;
}

bool inShownYears(int year)
{
    return year >= TCalendar::MinYear && year <= TCalendar::MaxYear;
}

int clampedDay(int year, int month, int day)
{
    return std::min(day, QDate(year, month, 1).daysInMonth());
}

} // namespace

QColor QColorFromTColor(TColor color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
        static_cast<int>((color >> 16) & 0xFF));
}

TColor TColorFromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return static_cast<TColor>(rgb.red()) | static_cast<TColor>(rgb.green()) << 8
        | static_cast<TColor>(rgb.blue()) << 16;
}

TCalendar::TCalendar(QWidget *parent)
    : QWidget(parent)
{
    storeDate(QDate::currentDate());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    rebuildGrid();
}

void TCalendar::setYear(int year)
{
    if (year < 1 || year == Year())
        return;
    if (!inShownYears(year))
        throw Error(kDateEncodeError);
    changeShownDate(QDate(year, Month(), clampedDay(year, Month(), Day())), true);
}

void TCalendar::setMonth(int month)
{
    if (month < 1 || month > 12 || month == Month())
        return;
    changeShownDate(QDate(Year(), month, clampedDay(Year(), month, Day())), true);
}

void TCalendar::setDay(int day)
{
    if (day < 1 || day > DaysInShownMonth() || day == Day())
        return;
    changeShownDate(QDate(Year(), Month(), day), true);
}

void TCalendar::setShownDate(const QDate &date)
{
    if (!date.isValid() || !inShownYears(date.year()))
        throw Error(kDateEncodeError);
    changeShownDate(date, false);
}

void TCalendar::setShownDate(int year, int month, int day)
{
    if (!inShownYears(year) || !QDate::isValid(year, month, day))
        throw Error(kDateEncodeError);
    changeShownDate(QDate(year, month, day), false);
}

void TCalendar::ShowNextMonth()
{
    int year = Year();
    int month = Month() + 1;
    if (month > 12) {
        month = 1;
        ++year;
    }
    if (!inShownYears(year))
        throw Error(kDateEncodeError);
    changeShownDate(QDate(year, month, clampedDay(year, month, Day())), false);
}

void TCalendar::ShowPreviousMonth()
{
    int year = Year();
    int month = Month() - 1;
    if (month < 1) {
        month = 12;
        --year;
    }
    if (!inShownYears(year))
        throw Error(kDateEncodeError);
    changeShownDate(QDate(year, month, clampedDay(year, month, Day())), false);
}

void TCalendar::setStartOfWeek(int weekday)
{
    if (weekday < 0 || weekday > 6 || weekday == m_startOfWeek)
        return;
    m_startOfWeek = weekday;
    RefreshCalendar();
}

void TCalendar::setUseCurrentDate(bool use)
{
    m_useCurrentDate = use;
    if (use)
        changeShownDate(QDate::currentDate(), false);
}

void TCalendar::storeDate(const QDate &date)
{
    m_year = static_cast<std::uint16_t>(date.year());
    m_month = static_cast<std::uint16_t>(date.month());
    m_day = static_cast<std::uint16_t>(date.day());
    m_daysInMonth = static_cast<std::uint16_t>(date.daysInMonth());
}

void TCalendar::changeShownDate(const QDate &date, bool byDatePart)
{
    const QDate previousDate = ShownDate();
    const bool previousUseCurrentDate = m_useCurrentDate;
    storeDate(date);
    if (byDatePart)
        m_useCurrentDate = false;

    std::exception_ptr failure;
    try {
        RefreshCalendar();
    } catch (const ShownDateChangeRefused &) {
        storeDate(previousDate);
        m_useCurrentDate = previousUseCurrentDate;
        rebuildGrid();
        requestRepaint();
        throw;
    } catch (...) {
        // The date has changed all the same (a year file that cannot be read leaves the new
        // month without holidays): the host hears of the change before the error goes on.
        failure = std::current_exception();
    }
    emit OnChange();
    if (failure)
        std::rethrow_exception(failure);
}

void TCalendar::RefreshCalendar()
{
    rebuildGrid();
    requestRepaint();
}

void TCalendar::rebuildGrid()
{
    const int firstColumn = (sundayBasedWeekday(QDate(Year(), Month(), 1)) - m_startOfWeek + 7) % 7;
    m_monthOffset = 1 - firstColumn; // [-5, 1]
}

void TCalendar::requestRepaint()
{
    update();
}

int TCalendar::dayOfCell(int col, int row) const
{
    if (col < 0 || col >= ColCount || row < 1 || row >= RowCount)
        return 0;
    const int day = m_monthOffset + col + (row - 1) * 7;
    return day >= 1 && day <= DaysInShownMonth() ? day : 0;
}

QString TCalendar::DayCellText(int col, int row) const
{
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount)
        return {};
    if (row == 0)
        return shortWeekdayNames()[static_cast<std::size_t>((m_startOfWeek + col) % 7)];
    const int day = dayOfCell(col, row);
    return day == 0 ? QString() : QString::number(day);
}

QRect TCalendar::CellRect(int col, int row) const
{
    // The remainder of the division is spread over the cells, so the grid fills the widget.
    const int left = col * width() / ColCount;
    const int right = (col + 1) * width() / ColCount;
    const int top = row * height() / RowCount;
    const int bottom = (row + 1) * height() / RowCount;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool TCalendar::CellAt(const QPoint &point, int &col, int &row) const
{
    if (!rect().contains(point))
        return false;
    col = std::min(ColCount - 1, point.x() * ColCount / std::max(1, width()));
    row = std::min(RowCount - 1, point.y() * RowCount / std::max(1, height()));
    // The integer division can land one cell off at a boundary; CellRect is the reference.
    while (col > 0 && point.x() < CellRect(col, row).left())
        --col;
    while (col < ColCount - 1 && point.x() > CellRect(col, row).right())
        ++col;
    while (row > 0 && point.y() < CellRect(col, row).top())
        --row;
    while (row < RowCount - 1 && point.y() > CellRect(col, row).bottom())
        ++row;
    return true;
}

bool TCalendar::CellOfDay(int day, int &col, int &row) const
{
    if (day < 1 || day > DaysInShownMonth())
        return false;
    const int index = day - m_monthOffset; // cells counted from row 1, column 0
    col = index % 7;
    row = 1 + index / 7;
    return true;
}

TGridDrawState TCalendar::cellState(int col, int row) const
{
    TGridDrawState state;
    if (row == 0)
        state |= TGridDrawStateFlag::Fixed;
    else if (dayOfCell(col, row) == Day()) {
        state |= TGridDrawStateFlag::Selected;
        if (hasFocus())
            state |= TGridDrawStateFlag::Focused;
    }
    return state;
}

void TCalendar::prepareCanvas(TGridDrawState state, QPainter *painter)
{
    const QPalette &colours = palette();
    m_canvas.Painter = painter;
    m_canvas.Font = font();
    if (state & TGridDrawStateFlag::Fixed) {
        m_canvas.BrushColor = TColorFromQColor(colours.color(QPalette::Button));
        m_canvas.FontColor = TColorFromQColor(colours.color(QPalette::ButtonText));
    } else if (state & (TGridDrawStateFlag::Selected | TGridDrawStateFlag::Focused)) {
        m_canvas.BrushColor = TColorFromQColor(colours.color(QPalette::Highlight));
        m_canvas.FontColor = TColorFromQColor(colours.color(QPalette::HighlightedText));
    } else {
        m_canvas.BrushColor = TColorFromQColor(colours.color(QPalette::Base));
        m_canvas.FontColor = TColorFromQColor(colours.color(QPalette::Text));
    }
}

TCanvas TCalendar::CellCanvas(int col, int row)
{
    const TCanvas saved = m_canvas;
    prepareCanvas(cellState(col, row), nullptr);
    PaintDayCell(col, row, CellRect(col, row), cellState(col, row));
    TCanvas result = m_canvas;
    m_canvas = saved;
    return result;
}

void TCalendar::PaintDayCell(int col, int row, const QRect &rect, TGridDrawState)
{
    QPainter *painter = m_canvas.Painter;
    if (!painter)
        return;
    painter->fillRect(rect, QColorFromTColor(m_canvas.BrushColor));
    painter->setFont(m_canvas.Font);
    painter->setPen(QColorFromTColor(m_canvas.FontColor));
    painter->drawText(rect, Qt::AlignCenter, DayCellText(col, row));
}

void TCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            const TGridDrawState state = cellState(col, row);
            prepareCanvas(state, &painter);
            PaintDayCell(col, row, CellRect(col, row), state);
        }
    }
    m_canvas.Painter = nullptr;

    painter.setPen(palette().color(QPalette::Mid));
    for (int col = 1; col < ColCount; ++col) {
        const int x = CellRect(col, 0).left();
        painter.drawLine(x, 0, x, height() - 1);
    }
    for (int row = 1; row < RowCount; ++row) {
        const int y = CellRect(0, row).top();
        painter.drawLine(0, y, width() - 1, y);
    }
    int col = 0;
    int row = 0;
    if (hasFocus() && CellOfDay(Day(), col, row)) {
        QPen pen(palette().color(QPalette::HighlightedText));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(CellRect(col, row).adjusted(2, 2, -2, -2));
    }
}

void TCalendar::mousePressEvent(QMouseEvent *event)
{
    // A right-click selects the day under the mouse as a left click does, before the
    // context menu that follows it opens, so that the menu acts on that day.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    int col = 0;
    int row = 0;
    if (m_readOnly || !CellAt(event->position().toPoint(), col, row))
        return;
    const int day = dayOfCell(col, row);
    // Qt's frames must not see an error of the refresh; it is reported here.
    if (day != 0)
        RunGuarded([&] { setDay(day); });
}

void TCalendar::keyPressEvent(QKeyEvent *event)
{
    int target = Day();
    switch (event->key()) {
    case Qt::Key_Left:
        target -= 1;
        break;
    case Qt::Key_Right:
        target += 1;
        break;
    case Qt::Key_Up:
        target -= 7;
        break;
    case Qt::Key_Down:
        target += 7;
        break;
    case Qt::Key_Home:
        target = 1;
        break;
    case Qt::Key_End:
        target = DaysInShownMonth();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Like a grid whose empty cells cannot be selected, the keys stay within the month.
    if (!m_readOnly && target >= 1 && target <= DaysInShownMonth())
        RunGuarded([&] { setDay(target); });
}

void TCalendar::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TCalendar::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

QSize TCalendar::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int cellWidth = std::max(metrics.horizontalAdvance(QStringLiteral("88")),
                              metrics.horizontalAdvance(shortWeekdayNames()[3]))
        + 16;
    const int cellHeight = metrics.height() + 10;
    return QSize(cellWidth * ColCount, cellHeight * RowCount);
}

QSize TCalendar::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize((metrics.horizontalAdvance(QStringLiteral("88")) + 4) * ColCount,
        (metrics.height() + 2) * RowCount);
}

} // namespace kalvix
