#include "WindowPlacement.h"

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
        opening.framePosition = area.center() - QPoint(size.width() / 2, size.height() / 2);
        return opening;
    }
    // Wholly inside the free area: a panel added since may cover its old edge.
    opening.framePosition
        = QPoint(std::clamp(frame.left(), area.left(), area.right() + 1 - size.width()),
            std::clamp(frame.top(), area.top(), area.bottom() + 1 - size.height()));
    return opening;
}

bool PlaceAsKept(QWidget *window)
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
    if (!opening.restored)
        return false;
    if (opening.size.isValid()) {
        window->resize(opening.size);
        window->move(opening.framePosition);
    }
    if (opening.maximized)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    // A maximized window of a size that no longer fits is centred at its start size for
    // when it is restored.
    return opening.size.isValid();
}

void KeepPlacementOf(const QWidget *window)
{
    WindowPlacement placement;
    placement.maximized = window->isMaximized() || window->isFullScreen();
    // The frame's left and top edges: the place kept is the frame's, as the window is moved.
    const QPoint frameEdges = window->geometry().topLeft() - window->pos();
    const QRect normal = placement.maximized || window->isMinimized() ? window->normalGeometry()
                                                                      : window->geometry();
    if (normal.isValid()) {
        placement.left = normal.left() - frameEdges.x();
        placement.top = normal.top() - frameEdges.y();
        placement.width = normal.width();
        placement.height = normal.height();
    } else if (const std::optional<WindowPlacement> kept = ReadWindowPlacement()) {
        placement = *kept;
        placement.maximized = true;
    } else {
        return; // maximized from its first start: nothing to keep but that, kept as a size
    }
    KeepWindowPlacement(placement);
}

} // namespace kalvix
