#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kalvix {

TRadioGroup::TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    for (const QString &item : items) {
        auto *button = new QRadioButton(item, this);
        m_group->addButton(button, static_cast<int>(m_buttons.size()));
        m_buttons.push_back(button);
        layout->addWidget(button);
    }
    layout->addStretch();
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::setItemIndex);
}

void TRadioGroup::setItemIndex(int index)
{
    if (index > count() - 1)
        index = count() - 1;
    if (index < -1)
        index = -1;
    if (index == m_index) {
        showIndex(); // a click on the checked button changes nothing
        return;
    }
    m_index = index;
    showIndex();
    // The click comes from the button that becomes checked: leaving no item selected
    // checks none, so the fields keep the state the last click gave them.
    if (m_index >= 0)
        emit Click();
}

void TRadioGroup::setCornerWidget(QWidget *widget)
{
    m_corner = widget;
    m_corner->setParent(this);
    m_corner->adjustSize();
}

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    if (m_corner)
        m_corner->move(width() - m_corner->width() - 8, 14);
}

void TRadioGroup::showIndex()
{
    // An exclusive group cannot uncheck its last button, so "none" needs a moment of
    // non-exclusiveness.
    m_group->setExclusive(false);
    for (int i = 0; i < count(); ++i)
        button(i)->setChecked(i == m_index);
    m_group->setExclusive(true);
}

} // namespace kalvix
