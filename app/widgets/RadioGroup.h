#pragma once

// A group box of radio buttons with a selected index, -1 for none. Setting an index above
// the last item selects the last; below -1 gives -1. Every change of the index, by the
// program or by a click, emits Click().

#include <QGroupBox>

#include <vector>

class QButtonGroup;
class QRadioButton;

namespace kalvix {

class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TRadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);

    int ItemIndex() const { return m_index; }
    void setItemIndex(int index);
    int count() const { return static_cast<int>(m_buttons.size()); }
    QRadioButton *button(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    // A widget kept at the group's top right corner, over the frame's area.
    void setCornerWidget(QWidget *widget);

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showIndex();

    QButtonGroup *m_group;
    std::vector<QRadioButton *> m_buttons;
    QWidget *m_corner = nullptr;
    int m_index = -1;
};

} // namespace kalvix
