#pragma once

// The "Календарь" page: a month calendar whose date is carried to and from the two date
// fields of the "Вычисления" page. The page only asks for a field's text and offers a date
// for a field; the window connects it to the calculation page.

#include "NotebookPage.h"

#include <QDate>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace kalvix {

class CalendarPage : public NotebookPage
{
    Q_OBJECT

public:
    explicit CalendarPage(QWidget *parent = nullptr);

    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void Button1Click();
    void Button2Click();
    void MonCal1Click();

    // Shows the date of a field's text (field 1 "Дата1", 2 "Дата2") on the calendar, read
    // as the calculation reads it; a text that is no date gets the calculation's box.
    void ShowFieldOnCalendar(const QString &text, int field);
    // Sets the calendar's date; a page not built yet takes it when it is built.
    void setSelectedDate(const QDate &date);
    // The calendar's date, also of a page not built yet: the date it will show.
    QDate selectedDate() const;

signals:
    // "Дата1" (field 1) or "Дата2" is to show the calendar's date, as text.
    void fieldDateChosen(int field, const QString &text);
    // The calendar is to show the date of a field: the window answers with
    // ShowFieldOnCalendar.
    void fieldDateWanted(int field);

protected:
    void createControls() override;

private:
    // A date set before the page was built; a calendar made without one shows the system's
    // date, as it always did.
    QDate FPendingDate;

    QCalendarWidget *MonCal1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QPushButton *BitBtn6 = nullptr;
};

} // namespace kalvix
