#include "SpinEdit.h"

#include "Cp1251Codec.h"
#include "NumberReading.h"

#include <QLineEdit>

#include <climits>

namespace kalvix {

TSpinEdit::TSpinEdit(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Change);
}

void TSpinEdit::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void TSpinEdit::setMaxLength(int length)
{
    lineEdit()->setMaxLength(length);
}

std::optional<int> TSpinEdit::readText() const
{
    std::int64_t value = 0;
    if (!ReadInteger(Cp1251FromQString(lineEdit()->text()), value) || value < INT_MIN
        || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

int TSpinEdit::Value() const
{
    return readText().value_or(minimum());
}

int TSpinEdit::clamp(int value) const
{
    if (m_minimum && value < *m_minimum)
        return *m_minimum;
    if (m_maximum && value > *m_maximum)
        return *m_maximum;
    return value;
}

void TSpinEdit::setValue(int value)
{
    setText(QString::number(clamp(value)));
}

void TSpinEdit::setText(const QString &text)
{
    lineEdit()->setText(text); // emits Change() only when the text really changes
}

QSize TSpinEdit::sizeHint() const
{
    QSize size = QAbstractSpinBox::sizeHint();
    const int digits = lineEdit()->maxLength() < 32767 ? lineEdit()->maxLength() : 8;
    size.setWidth(fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 28);
    return size;
}

void TSpinEdit::stepBy(int steps)
{
    const std::int64_t next = static_cast<std::int64_t>(Value()) + steps;
    setValue(static_cast<int>(next < INT_MIN ? INT_MIN : (next > INT_MAX ? INT_MAX : next)));
    lineEdit()->selectAll();
}

QValidator::State TSpinEdit::validate(QString &, int &) const
{
    return QValidator::Acceptable; // any text may stand; Value() decides what it means
}

void TSpinEdit::fixup(QString &) const { }

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    // Read-only is for the user: no typing and no stepping; the program still sets values.
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

} // namespace kalvix
