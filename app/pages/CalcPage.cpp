// The "Вычисления" page: a date a number of days after or before another, or the days
// between two dates. Counts are inclusive: Date2 = Date1 + (N - 1), N = Date2 - Date1 + 1.

#include "Form1.h"

#include "CalcShared.h"
#include "Controls.h"
#include "Cp1251Codec.h"
#include "ErrorGuard.h"
#include "Icons.h"
#include "MessageBoxes.h"
#include "RadioGroup.h"
#include "ShortDate.h"
#include "SpinEdit.h"
#include "__Date.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>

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

QWidget *TForm1::createCalcPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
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

    connect(RadioGroup1, &TRadioGroup::Click, this, Guarded(this, &TForm1::RadioGroup1Click));
    connect(Edit1, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit1Change));
    connect(Edit2, &QLineEdit::textChanged, this, Guarded(this, &TForm1::Edit2Change));
    connect(BitBtn3, &QPushButton::clicked, this, Guarded(this, &TForm1::BitBtn3Click));
    connect(BitBtn7, &QPushButton::clicked, this, Guarded(this, &TForm1::BitBtn7Click));

    setTabOrder(Edit1, SpinEdit1);
    setTabOrder(SpinEdit1, Edit2);
    return page;
}

void TForm1::RadioGroup1Click()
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

void TForm1::Edit1Change()
{
    Label5->setText(weekDayOfField(Edit1));
}

void TForm1::Edit2Change()
{
    Label7->setText(weekDayOfField(Edit2));
}

void TForm1::BitBtn3Click()
{
    ShowTodayBanner();
    RunCalculation();
}

void TForm1::RunCalculation()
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

void TForm1::CalculatePlain()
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
            ShowError(DatesReversedMessage());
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

void TForm1::NormalizeDayCount()
{
    // A text that passes the number check but is no 32-bit integer ("1.5", "3000000000")
    // would be read as 0 without showing it; it is set to 0 so the field shows the count used.
    if (!IsIntegerText(Cp1251FromQString(SpinEdit1->text())) || !SpinEdit1->readText())
        SpinEdit1->setValue(0);
    if (SpinEdit1->Value() < 0)
        SpinEdit1->setValue(0);
}

void TForm1::ShowError(const QString &Text)
{
    ShowErrorBox(this, Text);
}

void TForm1::BitBtn7Click()
{
    const QString today = ShortDateText(Today());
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

void TForm1::N121Click()
{
    const QString first = Edit1->text();
    const QString second = Edit2->text();
    Edit1->setText(second);
    Edit2->setText(first);
}

} // namespace kalvix
