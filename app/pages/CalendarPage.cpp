// The "Календарь" page: a month calendar whose date is carried to and from the two date
// fields of the calculation page.

#include "Form1.h"

#include "CalcShared.h"
#include "Controls.h"
#include "Cp1251Codec.h"
#include "ErrorGuard.h"
#include "Icons.h"
#include "MessageBoxes.h"
#include "ShortDate.h"
#include "__Date.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace kalvix {

QWidget *TForm1::createCalendarPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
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

    connect(BitBtn4, &QPushButton::clicked, this, Guarded(this, &TForm1::BitBtn4Click));
    connect(BitBtn5, &QPushButton::clicked, this, Guarded(this, &TForm1::BitBtn5Click));
    connect(BitBtn6, &QPushButton::clicked, this, Guarded(this, &TForm1::BitBtn6Click));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TForm1::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TForm1::Button2Click));
    connect(MonCal1, &QCalendarWidget::clicked, this, Guarded(this, &TForm1::MonCal1Click));
    return page;
}

void TForm1::BitBtn4Click()
{
    MonCal1->setSelectedDate(Today());
}

void TForm1::BitBtn5Click()
{
    showFieldOnCalendar(Edit1, 1);
}

void TForm1::BitBtn6Click()
{
    showFieldOnCalendar(Edit2, 2);
}

void TForm1::showFieldOnCalendar(const QLineEdit *edit, int field)
{
    // The field is read as the calculation reads it, two-digit years included; a text the
    // date check passes but the reader cannot place leaves the calendar as it is.
    const QDate date = ShortDateFromText(edit->text());
    if (!IsDateText(Cp1251FromQString(edit->text())) || !date.isValid()) {
        ShowError(WrongDateMessage(field, edit->text()));
        return;
    }
    MonCal1->setSelectedDate(date);
}

void TForm1::Button1Click()
{
    Edit1->setText(ShortDateText(MonCal1->selectedDate()));
}

void TForm1::Button2Click()
{
    Edit2->setText(ShortDateText(MonCal1->selectedDate()));
}

void TForm1::MonCal1Click()
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    if (SplitDateText(Cp1251FromQString(ShortDateText(MonCal1->selectedDate())), year, month, day)
        && month == AuthorDayMonth && day == AuthorDayDay)
        showAuthorDayGreeting();
}

void TForm1::showAuthorDayGreeting()
{
    QApplication::beep();
    ShowInformationBox(this, QStringLiteral("В этот день у Автора - День Рождения"));
}

} // namespace kalvix
