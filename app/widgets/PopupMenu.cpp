#include "PopupMenu.h"

namespace kalvix {

TPopupMenu::TPopupMenu(QWidget *parent)
    : QMenu(parent)
{
}

QAction *TPopupMenu::addItem(const QString &objectName, const QString &caption,
    const QKeySequence &key, const QList<QWidget *> &owners, Qt::ShortcutContext context)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(objectName);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(context);
    }
    for (QWidget *owner : owners)
        owner->addAction(action);
    m_items.push_back({ action, true });
    rebuild();
    return action;
}

QAction *TPopupMenu::addSeparatorItem(const QString &objectName)
{
    auto *action = new QAction(this);
    action->setObjectName(objectName);
    action->setSeparator(true);
    m_items.push_back({ action, true });
    rebuild();
    return action;
}

void TPopupMenu::setItemVisible(QAction *item, bool visible)
{
    for (Item &entry : m_items) {
        if (entry.action == item && entry.visible != visible) {
            entry.visible = visible;
            rebuild();
        }
    }
}

void TPopupMenu::rebuild()
{
    for (QAction *action : actions())
        removeAction(action);
    for (const Item &entry : m_items) {
        if (entry.visible)
            addAction(entry.action);
    }
}

} // namespace kalvix
