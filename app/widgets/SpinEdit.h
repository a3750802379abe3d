#pragma once

// An integer spin edit whose text is the truth: its value is the text read as an integer,
// or the lowest value when the text reads as none; the text itself may hold anything the
// user typed or pasted. Setting the value clamps it to the range. Every change of the text
// emits Change(). With no range set the edit is unlimited and reads 0 for a text that is no
// integer.

#include <QAbstractSpinBox>

#include <optional>

namespace kalvix {

class TSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit TSpinEdit(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_minimum.value_or(0); }
    int maximum() const { return m_maximum.value_or(0); }
    void setMaxLength(int length);

    // The text read as a 32-bit integer, if it reads as one.
    std::optional<int> readText() const;
    int Value() const;
    void setValue(int value);
    void setText(const QString &text);

    QSize sizeHint() const override;
    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void Change();

protected:
    StepEnabled stepEnabled() const override;

private:
    int clamp(int value) const;

    std::optional<int> m_minimum;
    std::optional<int> m_maximum;
};

} // namespace kalvix
