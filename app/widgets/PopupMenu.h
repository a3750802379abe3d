#pragma once

// A pop-up menu whose items can be hidden without losing their shortcuts: a hidden QAction
// stops reacting to its key, so hiding here only takes the item out of the shown menu while
// the action stays on the widgets it belongs to.
//
// An item chosen in the menu, by the mouse or by a key, runs after the menu has closed and
// the event that chose it has returned, never inside the menu's own event handling: an item
// that opens a file dialog or a box runs their event loops, and a menu deleted meanwhile
// (a menu made with WA_DeleteOnClose) would be returned into after it was freed. A menu
// that deletes itself on close stays until its item has run. Items run by their shortcut or
// by QAction::trigger() run at once, as before; check-box items toggle inside the menu's
// event as QMenu does, since they open nothing.

#include <QMenu>

#include <functional>
#include <vector>

namespace kalvix {

class TPopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TPopupMenu(QWidget *parent = nullptr);

    // A control's own editing menu (createStandardContextMenu) as one of ours: its items are
    // listed in the new menu, and the standard menu, which owns them, goes with it.
    static TPopupMenu *FromStandardMenu(QMenu *standard, QWidget *parent);

    // Adds an item that belongs to owners: its shortcut acts while the focus is in one of
    // them (context), and it is listed in the menu while visible.
    QAction *addItem(const QString &objectName, const QString &caption, const QKeySequence &key,
        const QList<QWidget *> &owners, Qt::ShortcutContext context);
    QAction *addSeparatorItem(const QString &objectName);

    void setItemVisible(QAction *item, bool visible);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rebuild();
    // The one visible item whose mnemonic ("&Копировать") is the typed character; none when
    // no item or several have it (the menu then only moves between them).
    QAction *onlyItemWithMnemonic(const QString &typed) const;
    // Lets QMenu handle the event that may choose item, with item's signals held back, and
    // when the menu closed (it closes when it runs an item) runs item from the event loop.
    void deliverRunningLater(QAction *item, const std::function<void()> &deliver);

    struct Item
    {
        QAction *action;
        bool visible;
    };
    std::vector<Item> m_items;
};

} // namespace kalvix
