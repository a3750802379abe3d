#include "PopupMenu.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>

namespace kalvix {

TPopupMenu::TPopupMenu(QWidget *parent)
    : QMenu(parent)
{
}

TPopupMenu *TPopupMenu::FromStandardMenu(QMenu *standard, QWidget *parent)
{
    auto *menu = new TPopupMenu(parent);
    menu->addActions(standard->actions());
    // Still a hidden pop-up of its own, never shown; its items' slots stay connected.
    standard->setParent(menu, standard->windowFlags());
    return menu;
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

void TPopupMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // QMenu runs the item under the mouse when it is the highlighted one.
    QAction *item = activeAction();
    if (item && item == actionAt(event->position().toPoint()))
        deliverRunningLater(item, [this, event] { QMenu::mouseReleaseEvent(event); });
    else
        QMenu::mouseReleaseEvent(event);
}

void TPopupMenu::keyPressEvent(QKeyEvent *event)
{
    QAction *item = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        item = activeAction();
        break;
    default:
        item = onlyItemWithMnemonic(event->text());
        break;
    }
    if (item)
        deliverRunningLater(item, [this, event] { QMenu::keyPressEvent(event); });
    else
        QMenu::keyPressEvent(event);
}

QAction *TPopupMenu::onlyItemWithMnemonic(const QString &typed) const
{
    if (typed.size() != 1)
        return nullptr;
    const char16_t key = typed.front().toUpper().unicode();
    QAction *found = nullptr;
    for (QAction *action : actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        if (mnemonic.isEmpty() || (mnemonic[0].toCombined() & 0xffff) != key)
            continue;
        if (found)
            return nullptr;
        found = action;
    }
    return found;
}

void TPopupMenu::deliverRunningLater(QAction *item, const std::function<void()> &deliver)
{
    if (item->isSeparator() || item->menu() || !item->isEnabled() || item->isCheckable()) {
        deliver();
        return;
    }
    // Closing would schedule the deletion before the item has run.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    {
        // QAction::activate() only emits triggered() for an item that is no check box.
        const QSignalBlocker heldBack(item);
        deliver();
    }
    if (isVisible()) { // not chosen: a release with no press on the menu, a key not taken
        setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        return;
    }
    // Called on the application, so that whatever the item deletes (the menu, itself with
    // it) is never the receiver of the running call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [item = QPointer<QAction>(item), self = QPointer<TPopupMenu>(this), deleteOnClose] {
            if (item)
                item->trigger();
            if (self && deleteOnClose)
                self->deleteLater();
        },
        Qt::QueuedConnection);
}

} // namespace kalvix
