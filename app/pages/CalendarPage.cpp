// The "Календарь" page: a month calendar whose date is carried to and from the two date
// fields of the calculation page.

#include "CalendarPage.h"

#include "AuthorDay.h"
#include "Today.h"

#include "CalcShared.h"
#include "Controls.h"
#include "Cp1251Codec.h"
#include "ErrorGuard.h"
#include "Icons.h"
#include "MessageBoxes.h"
#include "ShortDate.h"
#include "__Date.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace kalvix {

CalendarPage::CalendarPage(QWidget *parent)
    : NotebookPage(parent)
{
    setObjectName(QStringLiteral("TabSheet2"));
}

void CalendarPage::createControls()
{
    QWidget *page = this;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    MonCal1 = new QCalendarWidget(page);
    MonCal1->setObjectName(QStringLiteral("MonCal1"));
    MonCal1->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    MonCal1->setFirstDayOfWeek(Qt::Monday);
    MonCal1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonCal1->setGridVisible(false);
    // Black text throughout and no day in bold: the calendar only shows dates.
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    plain.setFontWeight(QFont::Normal);
    MonCal1->setWeekdayTextFormat(Qt::Saturday, plain);
    MonCal1->setWeekdayTextFormat(Qt::Sunday, plain);
    layout->addWidget(MonCal1, 1);

    QGroupBox *group = NewTransferGroup(page, QStringLiteral("GroupBox2"),
        QStringLiteral("Button1"), QStringLiteral("Button2"), Button1, Button2);
    group->setFixedHeight(45);
    layout->addWidget(group);

    auto *panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("Panel15"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setFixedHeight(33);
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(6, 3, 6, 3);
    Label8 = NewLabel(panel, QStringLiteral("Label8"), QStringLiteral("Установить Клендарь : "));
    SetBold(Label8);
    BitBtn4 = NewButton(panel, QStringLiteral("BitBtn4"), QStringLiteral("Сегодня"),
        QStringLiteral("Установить дату календаря на \"Сегодня\""),
        ButtonIcon(ButtonPicture::Today), QSize(89, 25));
    BitBtn5 = NewButton(panel, QStringLiteral("BitBtn5"), QStringLiteral("\"Дата1\""),
        QStringLiteral("Установить дату календаря на \"Дата1\""), ButtonIcon(ButtonPicture::Date1),
        QSize(89, 25));
    BitBtn6 = NewButton(panel, QStringLiteral("BitBtn6"), QStringLiteral("\"Дата2\""),
        QStringLiteral("Установить дату календаря на \"Дата2\""), ButtonIcon(ButtonPicture::Date2),
        QSize(81, 25));
    panelLayout->addWidget(Label8);
    panelLayout->addWidget(BitBtn4);
    panelLayout->addWidget(BitBtn5);
    panelLayout->addWidget(BitBtn6);
    panelLayout->addStretch();
    layout->addWidget(panel);

    connect(BitBtn4, &QPushButton::clicked, this, Guarded(this, &CalendarPage::BitBtn4Click));
    connect(BitBtn5, &QPushButton::clicked, this, Guarded(this, &CalendarPage::BitBtn5Click));
    connect(BitBtn6, &QPushButton::clicked, this, Guarded(this, &CalendarPage::BitBtn6Click));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &CalendarPage::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &CalendarPage::Button2Click));
    connect(MonCal1, &QCalendarWidget::clicked, this, Guarded(this, &CalendarPage::MonCal1Click));
    if (FPendingDate.isValid())
        MonCal1->setSelectedDate(FPendingDate);
}

void CalendarPage::setSelectedDate(const QDate &date)
{
    if (isBuilt())
        MonCal1->setSelectedDate(date);
    else
        FPendingDate = date;
}

QDate CalendarPage::selectedDate() const
{
    if (isBuilt())
        return MonCal1->selectedDate();
    return FPendingDate.isValid() ? FPendingDate : ProgramToday();
}

void CalendarPage::BitBtn4Click()
{
    MonCal1->setSelectedDate(ProgramToday());
}

void CalendarPage::BitBtn5Click()
{
    emit fieldDateWanted(1);
}

void CalendarPage::BitBtn6Click()
{
    emit fieldDateWanted(2);
}

void CalendarPage::ShowFieldOnCalendar(const QString &text, int field)
{
    build();
    // The field is read as the calculation reads it, two-digit years included; a text the
    // date check passes but the reader cannot place leaves the calendar as it is.
    const QDate date = ShortDateFromText(text);
    if (!IsDateText(Cp1251FromQString(text)) || !date.isValid()) {
        ShowErrorBox(window(), WrongDateMessage(field, text));
        return;
    }
    MonCal1->setSelectedDate(date);
}

void CalendarPage::Button1Click()
{
    emit fieldDateChosen(1, ShortDateText(MonCal1->selectedDate()));
}

void CalendarPage::Button2Click()
{
    emit fieldDateChosen(2, ShortDateText(MonCal1->selectedDate()));
}

void CalendarPage::MonCal1Click()
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    if (SplitDateText(Cp1251FromQString(ShortDateText(MonCal1->selectedDate())), year, month, day)
        && month == AuthorDayMonth && day == AuthorDayDay)
        ShowAuthorDayGreeting(window());
}

} // namespace kalvix
