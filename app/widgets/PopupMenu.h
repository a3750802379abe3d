#pragma once

// A pop-up menu whose items can be hidden without losing their shortcuts: a hidden QAction
// stops reacting to its key, so hiding here only takes the item out of the shown menu while
// the action stays on the widgets it belongs to.

#include <QMenu>

#include <vector>

namespace kalvix {

class TPopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TPopupMenu(QWidget *parent = nullptr);

    // Adds an item that belongs to owners: its shortcut acts while the focus is in one of
    // them (context), and it is listed in the menu while visible.
    QAction *addItem(const QString &objectName, const QString &caption, const QKeySequence &key,
        const QList<QWidget *> &owners, Qt::ShortcutContext context);
    QAction *addSeparatorItem(const QString &objectName);

    void setItemVisible(QAction *item, bool visible);

private:
    void rebuild();

    struct Item
    {
        QAction *action;
        bool visible;
    };
    std::vector<Item> m_items;
};

} // namespace kalvix
