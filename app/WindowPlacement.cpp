#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kalvix {

OpeningPlacement OpeningPlacementOf(
    const std::optional<WindowPlacement> &kept, const QList<QRect> &screens, const QSize &minimum)
{
    if (!kept || screens.isEmpty())
        return {};
    OpeningPlacement opening;
    opening.maximized = kept->maximized;
    const QSize size = QSize(kept->width, kept->height).expandedTo(minimum);
    const QRect frame(QPoint(kept->left, kept->top), size);
    const auto on = std::find_if(screens.begin(), screens.end(),
        [&frame](const QRect &area) { return area.contains(frame.center()); });
    const QRect area = on == screens.end() ? screens.front() : *on;
    if (size.width() > area.width() || size.height() > area.height()) {
        // Too large for the screen it would open on (a smaller monitor, a lower resolution
        // since): the start size, but the state the user left it in.
        opening.restored = opening.maximized;
        opening.size = QSize();
        return opening;
    }
    opening.restored = true;
    opening.size = size;
    if (on == screens.end()) {
        // Its screen is gone: the same size, in the middle of the primary one.
        opening.framePosition = area.topLeft()
            + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
        return opening;
    }
    // Wholly inside the free area: a panel added since may cover its old edge.
    opening.framePosition
        = QPoint(std::clamp(frame.left(), area.left(), area.right() + 1 - size.width()),
            std::clamp(frame.top(), area.top(), area.bottom() + 1 - size.height()));
    return opening;
}

TPlacementKeeper::TPlacementKeeper(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    QList<QRect> screens;
    if (QScreen *primary = QGuiApplication::primaryScreen())
        screens.push_back(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            screens.push_back(screen->availableGeometry());
    }
    const OpeningPlacement opening
        = OpeningPlacementOf(ReadWindowPlacement(), screens, window->minimumSize());
    if (opening.restored && opening.size.isValid()) {
        window->resize(opening.size);
        window->move(opening.framePosition);
        m_placed = true;
    }
    m_normalPosition = window->pos();
    m_normalSize = window->size();
    if (opening.restored && opening.maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    window->installEventFilter(this);
}

bool TPlacementKeeper::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && (type == QEvent::Move || type == QEvent::Resize)
        && m_window->isVisible()
        && !(m_window->windowState()
            & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        m_normalPosition = m_window->pos();
        m_normalSize = m_window->size();
    }
    return QObject::eventFilter(watched, event);
}

bool TPlacementKeeper::keep() const
{
    // A window centred when shown has moved since it was built: its normal place is where
    // it is while normal.
    const bool normal = !(m_window->windowState()
        & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    const QPoint position = normal ? m_window->pos() : m_normalPosition;
    const QSize size = normal ? m_window->size() : m_normalSize;
    return KeepWindowPlacement({ position.x(), position.y(), size.width(), size.height(),
        m_window->isMaximized() || m_window->isFullScreen() });
}

} // namespace kalvix
