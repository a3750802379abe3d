// The "Вычисления" page: a date a number of days after or before another, or the days
// between two dates. Counts are inclusive: Date2 = Date1 + (N - 1), N = Date2 - Date1 + 1.
// Over every day the dates are stepped directly (CalculatePlain); leaving out Sundays,
// Saturdays or holidays, the calculation counts over the work calendar (CalculateWithHolidays).

#include "CalcPage.h"

#include "CalcShared.h"
#include "Controls.h"
#include "Cp1251Codec.h"
#include "ErrorGuard.h"
#include "Icons.h"
#include "MessageBoxes.h"
#include "PopupMenu.h"
#include "RadioGroup.h"
#include "ShortDate.h"
#include "SpinEdit.h"
#include "Today.h"
#include "WorkCalendar.h"
#include "__Date.h"
#include "zuCalend.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <climits>
#include <optional>

namespace kalvix {

namespace {

// A column heading or weekday box: centred text in a bevelled frame 121 x 25.
QLabel *newBox(QWidget *parent, const QString &name, const QString &text, bool heading)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(121, 25);
    if (heading)
        SetBold(label, 10);
    return label;
}

QString weekDayOfField(const QLineEdit *edit)
{
    CalcDate date;
    if (!ReadDateField(edit, date))
        return QString();
    return QStringFromCp1251(WeekDayName(true, date.day, date.month, date.year));
}

} // namespace

CalcPage::CalcPage(QWidget *parent)
    : NotebookPage(parent)
{
    setObjectName(QStringLiteral("TabSheet1"));
}

void CalcPage::createControls()
{
    QWidget *page = this;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(0);

    auto *strip = new QWidget(page);
    strip->setFixedHeight(97);
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->setSpacing(2);
    RadioGroup1 = new TRadioGroup(QStringLiteral("Режим расчета : "),
        { QStringLiteral("\"Дата2\"  = \"Дата1\" + \"Кол-во Дней\""),
            QStringLiteral("\"Кол-во Дней\" = \"Дата2\" - \"Дата1\""),
            QStringLiteral("\"Дата1\" = \"Дата2\" - \"Кол-во Дней\"") },
        strip);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setFixedWidth(256);
    RadioGroup1->setItemIndex(0);
    RadioGroup2 = new TRadioGroup(QStringLiteral("Условия Расчета : "),
        { QStringLiteral("Все дни"), QStringLiteral("Без воскресений"),
            QStringLiteral("Без суббот"), QStringLiteral("Без суббот и воскресений") },
        strip);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setItemIndex(1);
    stripLayout->addWidget(RadioGroup1);
    stripLayout->addWidget(RadioGroup2, 1);
    // The check box stands at the top right, inside the area of the condition group.
    CheckBox1 = new QCheckBox(QStringLiteral("Без праздников"), RadioGroup2);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    RadioGroup2->setCornerWidget(CheckBox1);
    layout->addWidget(strip);

    auto *group = new QGroupBox(QStringLiteral("Данные для расчета :  "), page);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);

    Label2 = newBox(group, QStringLiteral("Label2"), QStringLiteral("Дата1"), true);
    Label1 = newBox(group, QStringLiteral("Label1"), QStringLiteral("Кол-во Дней"), true);
    Label4 = newBox(group, QStringLiteral("Label4"), QStringLiteral("Дата2"), true);
    Edit1 = new QLineEdit(group);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("Начальная Дата (\"Дата1\")"));
    SpinEdit1 = new TSpinEdit(group);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setToolTip(QStringLiteral("Количество дней"));
    SpinEdit1->setValue(0);
    Edit2 = new QLineEdit(group);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setToolTip(QStringLiteral("Конечная Дата (\"Дата2\")"));
    for (QWidget *field : { static_cast<QWidget *>(Edit1), static_cast<QWidget *>(SpinEdit1),
             static_cast<QWidget *>(Edit2) })
        field->setFixedWidth(121);
    SetFieldState(Edit1, false);
    SetFieldState(SpinEdit1, false);
    SetFieldState(Edit2, true);
    Label5 = newBox(group, QStringLiteral("Label5"), QString(), false);
    Label6 = newBox(group, QStringLiteral("Label6"), QString(), false);
    Label7 = newBox(group, QStringLiteral("Label7"), QString(), false);

    Label3 = new QLabel(QStringLiteral("Результат = "), group);
    Label3->setObjectName(QStringLiteral("Label3"));
    SetBold(Label3, 10);
    SetColours(Label3, Qt::blue);
    EditRes = new QLineEdit(group);
    EditRes->setObjectName(QStringLiteral("EditRes"));
    EditRes->setFixedWidth(121);
    SetFieldState(EditRes, true);
    EditRes->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key

    BitBtn3 = NewButton(group, QStringLiteral("BitBtn3"), QStringLiteral("Расчет (F3)"),
        QStringLiteral("Сделать Расчет."), ButtonIcon(ButtonPicture::Calculate), QSize(113, 25));
    Label9 = NewLabel(group, QStringLiteral("Label9"), QStringLiteral("Установить : "));
    SetBold(Label9);
    BitBtn7 = NewButton(group, QStringLiteral("BitBtn7"), QStringLiteral("Сегодня"),
        QStringLiteral("Установить сегодняшнюю дату в поле \"Дата1\" или \"Дата2\""),
        ButtonIcon(ButtonPicture::Today), QSize(113, 25));

    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Label4, 0, 2);
    grid->addWidget(BitBtn3, 0, 4, Qt::AlignRight);
    grid->addWidget(Edit1, 1, 0);
    grid->addWidget(SpinEdit1, 1, 1);
    grid->addWidget(Edit2, 1, 2);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(Label6, 2, 1);
    grid->addWidget(Label7, 2, 2);
    grid->addWidget(Label3, 3, 0, Qt::AlignRight);
    grid->addWidget(EditRes, 3, 1);
    auto *setRow = new QHBoxLayout;
    setRow->addStretch();
    setRow->addWidget(Label9);
    setRow->addWidget(BitBtn7);
    grid->addLayout(setRow, 3, 2, 1, 3);
    grid->setColumnStretch(3, 1);
    // A window made larger than its start size leaves the rows at the top of the group.
    grid->setRowStretch(4, 1);
    layout->addWidget(group, 1);

    auto *panel4 = new QFrame(page);
    panel4->setObjectName(QStringLiteral("Panel4"));
    panel4->setFixedHeight(15);
    layout->addWidget(panel4);

    connect(RadioGroup1, &TRadioGroup::Click, this, Guarded(this, &CalcPage::RadioGroup1Click));
    connect(Edit1, &QLineEdit::textChanged, this, Guarded(this, &CalcPage::Edit1Change));
    connect(Edit2, &QLineEdit::textChanged, this, Guarded(this, &CalcPage::Edit2Change));
    connect(BitBtn3, &QPushButton::clicked, this, Guarded(this, &CalcPage::BitBtn3Click));
    connect(BitBtn7, &QPushButton::clicked, this, Guarded(this, &CalcPage::BitBtn7Click));

    setTabOrder(Edit1, SpinEdit1);
    setTabOrder(SpinEdit1, Edit2);
    SpinEdit1->setFixedHeight(28);

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N121 = PopupMenu2->addItem(QStringLiteral("N121"), QStringLiteral("\"Дата1\" <=> \"Дата2\""),
        Qt::Key_F5, { Edit1, Edit2 }, Qt::WidgetWithChildrenShortcut);
    connect(N121, &QAction::triggered, this, Guarded(this, &CalcPage::N121Click));
    for (QLineEdit *edit : { Edit1, Edit2 }) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint &pos) {
            RunGuarded([&] { PopupMenu2->popup(edit->mapToGlobal(pos)); });
        });
    }
}

void CalcPage::ShowStartFields(const QString &today)
{
    Edit1->clear();
    Edit2->clear();
    SpinEdit1->setValue(0);
    Edit1->setText(today);
    Edit2->setText(today);
}

int CalcPage::Mode() const
{
    return RadioGroup1->ItemIndex();
}

void CalcPage::setMode(int index)
{
    RadioGroup1->setItemIndex(index);
}

int CalcPage::Condition() const
{
    return RadioGroup2->ItemIndex();
}

void CalcPage::setCondition(int index)
{
    RadioGroup2->setItemIndex(index);
}

bool CalcPage::WithoutHolidays() const
{
    return CheckBox1->isChecked();
}

void CalcPage::setWithoutHolidays(bool checked)
{
    CheckBox1->setChecked(checked);
}

QString CalcPage::DateFieldText(int field) const
{
    return (field == 1 ? Edit1 : Edit2)->text();
}

void CalcPage::setDateFieldText(int field, const QString &text)
{
    (field == 1 ? Edit1 : Edit2)->setText(text);
}

void CalcPage::RadioGroup1Click()
{
    SetFieldState(Edit1, false);
    SetFieldState(Edit2, false);
    SetFieldState(SpinEdit1, false);
    SpinEdit1->setFixedHeight(28);
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        SetFieldState(Edit2, true);
        break;
    case 1:
        SetFieldState(SpinEdit1, true);
        break;
    case 2:
        SetFieldState(Edit1, true);
        break;
    default:
        break;
    }
}

void CalcPage::Edit1Change()
{
    Label5->setText(weekDayOfField(Edit1));
}

void CalcPage::Edit2Change()
{
    Label7->setText(weekDayOfField(Edit2));
}

void CalcPage::BitBtn3Click()
{
    emit bannerDue();
    RunCalculation();
}

void CalcPage::RunCalculation()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor also when the calculation ends in an error that no handler takes.
    struct CursorGuard
    {
        ~CursorGuard() { QApplication::restoreOverrideCursor(); }
    } guard;
    QCoreApplication::processEvents();
    const int condition = RadioGroup2->ItemIndex();
    if (condition == 0) {
        if (CheckBox1->isChecked())
            CalculateWithHolidays();
        else
            CalculatePlain();
    } else if (condition >= 1) {
        CalculateWithHolidays();
    }
}

void CalcPage::CalculatePlain()
{
    EditRes->setText(QStringLiteral("?"));
    // Modes 0 and 2 differ only in direction, in the fields and in their message numbers.
    const auto step
        = [this](bool forward, QLineEdit *from, int fromField, QLineEdit *to, int stepError) {
              to->setText(QStringLiteral("?"));
              NormalizeDayCount();
              CalcDate operand;
              if (!ReadDateField(from, operand)) {
                  ShowError(WrongDateMessage(fromField, from->text()));
                  return;
              }
              const int n = SpinEdit1->Value() - 1 < 0 ? 0 : SpinEdit1->Value() - 1;
              CalcDate result;
              const bool stepped = forward ? AddDays(operand.year, operand.month, operand.day, n,
                                       result.year, result.month, result.day)
                                           : SubtractDays(operand.year, operand.month, operand.day,
                                               n, result.year, result.month, result.day);
              if (!stepped) {
                  ShowError(StrangeErrorMessage(stepError));
                  return;
              }
              bool ok = false;
              const QString text = ResultDateText(result, ok);
              if (!ok) {
                  ShowError(StrangeErrorMessage(stepError + 1));
                  return;
              }
              to->setText(text);
              EditRes->setText(text);
          };

    switch (RadioGroup1->ItemIndex()) {
    case 0:
        step(true, Edit1, 1, Edit2, 1);
        break;
    case 1: {
        SpinEdit1->setValue(0);
        CalcDate first;
        CalcDate last;
        if (!ReadDateField(Edit1, first)) {
            ShowError(WrongDateMessage(1, Edit1->text()));
            return;
        }
        if (!ReadDateField(Edit2, last)) {
            ShowError(WrongDateMessage(2, Edit2->text()));
            return;
        }
        if (last.key() < first.key()) {
            ShowError(CalcDatesReversedMessage());
            return;
        }
        std::int32_t days = 0;
        if (!DaysBetween(
                first.year, first.month, first.day, last.year, last.month, last.day, days)) {
            ShowError(StrangeErrorMessage(3));
            return;
        }
        EditRes->setText(QString::number(days + 1));
        SpinEdit1->setValue(days + 1);
        break;
    }
    case 2:
        step(false, Edit2, 2, Edit1, 4);
        break;
    default:
        break;
    }
}

void CalcPage::NormalizeDayCount()
{
    // A text that passes the number check but is no 32-bit integer ("1.5", "3000000000")
    // would be read as 0 without showing it; it is set to 0 so the field shows the count used.
    if (!IsIntegerText(Cp1251FromQString(SpinEdit1->text())) || !SpinEdit1->readText())
        SpinEdit1->setValue(0);
    if (SpinEdit1->Value() < 0)
        SpinEdit1->setValue(0);
}

void CalcPage::ShowError(const QString &Text)
{
    ShowErrorBox(window(), Text);
}

void CalcPage::BitBtn7Click()
{
    const QString today = ShortDateText(ProgramToday());
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        Edit1->setText(today);
        break;
    case 1:
        if (!IsDateText(Cp1251FromQString(Edit1->text())))
            Edit1->setText(today);
        if (!IsDateText(Cp1251FromQString(Edit2->text())))
            Edit2->setText(today);
        break;
    case 2:
        Edit2->setText(today);
        break;
    default:
        break;
    }
}

void CalcPage::N121Click()
{
    const QString first = Edit1->text();
    const QString second = Edit2->text();
    Edit1->setText(second);
    Edit2->setText(first);
}

QString UnmarkedYearsNote(const QList<int> &years)
{
    if (years.isEmpty())
        return QString();
    if (years.size() == 1) {
        return QStringLiteral("Праздники %1 года не отмечены: загрузите производственный "
                              "календарь этого года из файла XML на странице «Праздники» "
                              "(правая кнопка мыши).")
            .arg(years.front());
    }
    const bool together = years.back() - years.front() + 1 == years.size();
    QStringList names;
    for (const int year : years)
        names.append(QString::number(year));
    const QString named = together ? QStringLiteral("%1–%2").arg(years.front()).arg(years.back())
                                   : names.join(QStringLiteral(", "));
    return QStringLiteral("Праздники %1 годов не отмечены: загрузите производственные "
                          "календари этих лет из файлов XML на странице «Праздники» "
                          "(правая кнопка мыши).")
        .arg(named);
}

QString FolderNotAnsweringCountMessage(int year)
{
    return QStringLiteral("Папка данных не отвечает: праздники %1 года не прочитаны, и расчёт "
                          "без них не выполнен. Повторите расчёт, когда папка ответит.")
        .arg(year);
}

void CalcPage::CalculateWithHolidays()
{
    // The holiday calendar of the "Праздники" page, built now if the page was not yet.
    zuCalendar *const zuCalendar1 = &FHolidayCalendar();
    EditRes->setText(QStringLiteral("?"));
    // The work calendar reads the year files and takes the shown month as the holidays
    // page holds it, unsaved marks included: nothing is saved first, and the page's calendar
    // does not move.
    WorkCalendar workCalendar(zuCalendar1->YearFileReader(), zuCalendar1->HeldMonth());
    const int condition = RadioGroup2->ItemIndex();
    const bool withoutHolidays = CheckBox1->isChecked();
    DayCountFlags flags;
    if (withoutHolidays)
        flags |= DayCountFlag::ExcludeHolidays;
    if (condition == 1 || condition == 3)
        flags |= DayCountFlag::ExcludeSundays;
    if (condition == 2 || condition == 3)
        flags |= DayCountFlag::ExcludeSaturdays;

    // A count that leaves out holidays says which of the years it crossed have none marked
    // and no built-in calendar, since it passed them as if they had no holidays.
    emit calendarNoteChanged(QString());
    const auto noteYears = [&](const CivilDate &from, const CivilDate &to) {
        if (!withoutHolidays)
            return;
        QList<int> unknown;
        for (int year = from.Year; year <= to.Year; ++year) {
            // A year the count did not need (a step of no days reads none) may be one the
            // data folder keeps back: it is no year without holidays, and the figure stands.
            try {
                if (!workCalendar.IsCalendarKnown(static_cast<std::uint16_t>(year)))
                    unknown.append(year);
            } catch (const CalendarNotAnswering &) {
            }
        }
        emit calendarNoteChanged(UnmarkedYearsNote(unknown));
    };
    const auto wrongDate = [this](int field, const QLineEdit *edit) {
        ShowError(WrongDateMessage(field, edit->text()));
    };
    const auto strangeError = [this](int number) { ShowError(StrangeErrorMessage(number)); };
    // Modes 0 and 2 share everything but the direction and the field written.
    const auto step = [&](bool forward, QLineEdit *from, int fromField, QLineEdit *to) {
        to->setText(QStringLiteral("?"));
        NormalizeDayCount();
        CalcDate start;
        if (!ReadDateField(from, start)) {
            wrongDate(fromField, from);
            return;
        }
        const CivilDate startDate { start.year, start.month, start.day };
        const std::optional<CivilDate> stepped = forward
            ? workCalendar.StepCountedDaysForward(flags, startDate, SpinEdit1->Value())
            : workCalendar.StepCountedDaysBack(flags, startDate, SpinEdit1->Value());
        if (!stepped) {
            strangeError(1);
            return;
        }
        bool ok = false;
        const QString text = ResultDateText({ stepped->Year, stepped->Month, stepped->Day }, ok);
        if (!ok) {
            strangeError(2);
            return;
        }
        to->setText(text);
        EditRes->setText(text);
        noteYears(forward ? startDate : *stepped, forward ? *stepped : startDate);
    };

    // A year the data folder did not give, with nothing read of it before: the result
    // fields keep "?", and the page says why rather than count without its holidays.
    try {
        switch (RadioGroup1->ItemIndex()) {
        case 0:
            step(true, Edit1, 1, Edit2);
            break;
        case 1: {
            SpinEdit1->setValue(0);
            CalcDate first;
            CalcDate last;
            if (!ReadDateField(Edit1, first)) {
                wrongDate(1, Edit1);
                return;
            }
            if (!ReadDateField(Edit2, last)) {
                wrongDate(2, Edit2);
                return;
            }
            if (last.key() < first.key()) {
                ShowError(CalcDatesReversedMessage());
                return;
            }
            // The days of the range that count, as the steps of modes 0 and 2 count them.
            const CivilDate firstDate { first.year, first.month, first.day };
            const CivilDate lastDate { last.year, last.month, last.day };
            const std::int32_t result = workCalendar.CountCountedDays(flags, firstDate, lastDate);
            noteYears(firstDate, lastDate);
            EditRes->setText(QString::number(result));
            SpinEdit1->setValue(result);
            break;
        }
        case 2:
            step(false, Edit2, 2, Edit1);
            break;
        default:
            break;
        }
    } catch (const CalendarNotAnswering &notAnswering) {
        EditRes->setText(QStringLiteral("?"));
        if (RadioGroup1->ItemIndex() == 0)
            Edit2->setText(QStringLiteral("?"));
        else if (RadioGroup1->ItemIndex() == 2)
            Edit1->setText(QStringLiteral("?"));
        else
            SpinEdit1->setValue(0);
        emit calendarNoteChanged(QString());
        ShowError(FolderNotAnsweringCountMessage(notAnswering.year()));
    }
}

} // namespace kalvix
