#include "Controls.h"

#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvix {

QPushButton *NewButton(QWidget *parent, const QString &name, const QString &caption,
    const QString &hint, const QIcon &picture, const QSize &size)
{
    auto *button = new QPushButton(picture, caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    if (size.isValid())
        button->setFixedSize(size);
    return button;
}

QGroupBox *NewTransferGroup(QWidget *parent, const QString &name, const QString &button1Name,
    const QString &button2Name, QPushButton *&button1, QPushButton *&button2)
{
    auto *group = new QGroupBox(QStringLiteral("Перенос :  "), parent);
    group->setObjectName(name);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(6, 0, 6, 2);
    button1 = NewButton(group, button1Name, QStringLiteral("в поле \"Дата1\""),
        QStringLiteral("Перенести дату из Календаря в поле \"Дата1\""), QIcon(), QSize(129, 25));
    button2 = NewButton(group, button2Name, QStringLiteral("в поле \"Дата2\""),
        QStringLiteral("Перенести дату из Календаря в поле \"Дата2\""), QIcon(), QSize(129, 25));
    layout->addWidget(button1);
    layout->addWidget(button2);
    layout->addStretch();
    return group;
}

QLabel *NewLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

void SetBold(QWidget *widget, int pointSize)
{
    QFont font = widget->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    widget->setFont(font);
}

void SetColours(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    if (background.isValid())
        palette.setColor(QPalette::Base, background);
    widget->setPalette(palette);
}

void SetFieldState(QWidget *field, bool readOnly)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, readOnly ? QColor(255, 255, 0) : QColor(255, 255, 255));
    field->setPalette(palette);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setReadOnly(readOnly);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(field))
        spin->setReadOnly(readOnly);
}

} // namespace kalvix
