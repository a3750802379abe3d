#pragma once

// TCalendar: the grid month calendar the holiday calendar derives from. It shows one month
// as a 7 x 7 grid: row 0 holds the short weekday names starting with StartOfWeek, rows 1 to 6
// the days, with the 1st always in row 1; the shown day is the selected cell. A left or a
// right click on a day selects it (the right one before its context menu opens).
//
// Every change of the shown date runs the virtual RefreshCalendar, then emits OnChange.
// Each cell is painted by the virtual PaintDayCell with the canvas prepared beforehand: the
// control's font and background colours, the selection colours for the selected cell, the
// button colours for the header row. A derived class changes the canvas colours and lets the
// base draw the text centred in the cell.
//
// The shown date stays within the years 1 to 9999; leaving them fails with the error
// "Invalid argument to date encode".

#include "Error.h"

#include <QColor>
#include <QDate>
#include <QFlags>
#include <QFont>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPainter;

namespace kalvix {

// A colour as 0x00BBGGRR: red in the lowest byte, then green, then blue.
using TColor = std::uint32_t;
QColor QColorFromTColor(TColor color);
TColor TColorFromQColor(const QColor &color);

// An event handler that receives the object that fired it.
using TNotifyEvent = std::function<void(QObject *Sender)>;

enum class TGridDrawStateFlag : unsigned { Selected = 0x1, Focused = 0x2, Fixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// What a cell is painted with. Painter is null when the cell is only being asked for its
// colours (TCalendar::CellCanvas).
struct TCanvas
{
    QPainter *Painter = nullptr;
    QFont Font;
    TColor BrushColor = 0;
    TColor FontColor = 0;
};

// Thrown by a RefreshCalendar override to refuse a change of the shown date: the calendar
// goes back to the date it showed before, emits no OnChange, and the error travels on.
class ShownDateChangeRefused : public Error
{
public:
    using Error::Error;
};

class TCalendar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ColCount = 7;
    static constexpr int RowCount = 7;
    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 9999;

    explicit TCalendar(QWidget *parent = nullptr);

    std::uint16_t Year() const { return m_year; }
    std::uint16_t Month() const { return m_month; }
    std::uint16_t Day() const { return m_day; }

    // A value below 1, a month above 12 or a day beyond the shown month is ignored, and so
    // is a value equal to the shown one. Otherwise the date changes (a day the new month
    // lacks becomes its last day), UseCurrentDate becomes false, RefreshCalendar runs and
    // OnChange fires. A year above 9999 fails with "Invalid argument to date encode".
    void setYear(int year);
    void setMonth(int month);
    void setDay(int day);

    // The whole shown date in one move; RefreshCalendar runs and OnChange fires even when
    // the date stays the same. An invalid date, or one outside the years 1 to 9999, fails
    // with "Invalid argument to date encode" and changes nothing.
    QDate ShownDate() const { return QDate(m_year, m_month, m_day); }
    void setShownDate(const QDate &date);
    void setShownDate(int year, int month, int day);

    std::uint16_t DaysInShownMonth() const { return m_daysInMonth; }

    // One month on or back, keeping the day where the new month has it and taking its last
    // day otherwise; then as setShownDate. Past December 9999 or before January of year 1
    // they fail with "Invalid argument to date encode" and change nothing.
    void ShowNextMonth();
    void ShowPreviousMonth();

    // The weekday of the first column: 0 Sunday, 1 Monday ... 6 Saturday. Other values
    // are ignored.
    int StartOfWeek() const { return m_startOfWeek; }
    void setStartOfWeek(int weekday);

    bool UseCurrentDate() const { return m_useCurrentDate; }
    // Setting it to true shows today.
    void setUseCurrentDate(bool use);

    // While set, the mouse and the keyboard do not change the shown day.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // The text of a cell: a short weekday name in row 0, the day number where a day of the
    // shown month falls, empty elsewhere.
    QString DayCellText(int col, int row) const;
    QRect CellRect(int col, int row) const;
    // The cell under a point of the widget; false outside the grid.
    bool CellAt(const QPoint &point, int &col, int &row) const;
    // The cell of a day of the shown month; false for a day the month lacks.
    bool CellOfDay(int day, int &col, int &row) const;

    // The canvas a cell is painted with, as PaintDayCell leaves it for the base's drawing,
    // without drawing anything.
    TCanvas CellCanvas(int col, int row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnChange();

protected:
    // Recomputes where the 1st falls and repaints the grid. Runs after every change of the
    // shown date and whenever the grid must be rebuilt.
    virtual void RefreshCalendar();
    // Fills the cell with the canvas's brush colour and draws its text centred in the
    // canvas's font colour.
    virtual void PaintDayCell(int col, int row, const QRect &rect, TGridDrawState state);
    TCanvas &Canvas() { return m_canvas; }

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void changeShownDate(const QDate &date, bool byDatePart);
    void storeDate(const QDate &date);
    void rebuildGrid();
    void requestRepaint();
    TGridDrawState cellState(int col, int row) const;
    void prepareCanvas(TGridDrawState state, QPainter *painter);
    int dayOfCell(int col, int row) const;

    // The shown date as its parts, read for every cell painted: QDate computes them from
    // its day number on every call.
    std::uint16_t m_year = 1;
    std::uint16_t m_month = 1;
    std::uint16_t m_day = 1;
    std::uint16_t m_daysInMonth = 31;
    int m_startOfWeek = 0;
    bool m_useCurrentDate = true;
    bool m_readOnly = false;
    int m_monthOffset = 1; // the day number shown in row 1, column 0 (1 or less)
    TCanvas m_canvas;
};

} // namespace kalvix
