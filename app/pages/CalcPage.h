#pragma once

// The "Вычисления" page: a date a number of days after or before another, or the days
// between two dates, over every day or leaving out Sundays, Saturdays and holidays. The
// holiday-aware calculation walks the holiday calendar of the "Праздники" page, which the
// window hands over as a function, so that the calendar is only built when a calculation
// needs it.

#include "NotebookPage.h"

#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvix {

class TPopupMenu;
class TRadioGroup;
class TSpinEdit;
class zuCalendar;

// The bottom bar's note for the years a count without holidays crossed that have neither a
// year file nor the built-in calendar (ascending); empty when there are none.
QString UnmarkedYearsNote(const QList<int> &years);
// What a count says when the data folder did not give a year's holidays in time and nothing
// read before stands in for them: no figure.
QString FolderNotAnsweringCountMessage(int year);

class CalcPage : public NotebookPage
{
    Q_OBJECT

public:
    explicit CalcPage(QWidget *parent = nullptr);

    // The holiday calendar the holiday-aware calculation walks.
    void setHolidayCalendar(std::function<zuCalendar &()> calendar)
    {
        FHolidayCalendar = std::move(calendar);
    }

    void RadioGroup1Click();
    void Edit1Change();
    void Edit2Change();
    void BitBtn3Click();
    void BitBtn7Click();
    void N121Click();
    void RunCalculation();
    void CalculatePlain();
    void CalculateWithHolidays();
    void ShowError(const QString &Text);
    void NormalizeDayCount();

    // The start state of the window's creation: both date fields empty, then today (each
    // write shows its weekday), and no day count.
    void ShowStartFields(const QString &today);

    // The three choices the settings file carries: the mode (RadioGroup1's index), the
    // condition (RadioGroup2's) and "Без праздников".
    int Mode() const;
    void setMode(int index);
    int Condition() const;
    void setCondition(int index);
    bool WithoutHolidays() const;
    void setWithoutHolidays(bool checked);

    // "Дата1" (field 1) and "Дата2" (field 2), which the other pages read and fill.
    QString DateFieldText(int field) const;
    void setDateFieldText(int field, const QString &text);

signals:
    // "Расчет" refreshes the window's banner before it computes.
    void bannerDue();
    // What the bottom bar says after a count: empty, or that the count crossed years
    // without marked holidays (UnmarkedYearsNote).
    void calendarNoteChanged(const QString &note);

protected:
    void createControls() override;

private:
    std::function<zuCalendar &()> FHolidayCalendar;

    TRadioGroup *RadioGroup1 = nullptr;
    TRadioGroup *RadioGroup2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    TSpinEdit *SpinEdit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *EditRes = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QLabel *Label9 = nullptr;
    QPushButton *BitBtn7 = nullptr;
    TPopupMenu *PopupMenu2 = nullptr;
    QAction *N121 = nullptr;
};

} // namespace kalvix
