#pragma once

// Where the main window opens: where and as large as the user left it (kept per user,
// platform/UserSettings), when that still fits a screen; else at its start size, centred.

#include "UserSettings.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace kalvix {

struct OpeningPlacement
{
    bool restored = false; // false: the start size, centred by the caller
    QPoint framePosition; // the frame's top left corner
    QSize size; // the inside
    bool maximized = false;
};

// What the window opens with for the kept placement and the screens' free areas (the
// primary screen first). A size larger than the free area of the screen it was on (or of
// the primary screen, when it is on none now) is not restored, nor its place: the window
// opens at its start size, centred, maximized if it was. A size below the smallest is
// raised to it; a window that would reach beyond the free area is moved into it.
OpeningPlacement OpeningPlacementOf(
    const std::optional<WindowPlacement> &kept, const QList<QRect> &screens, const QSize &minimum);

// Gives the window, not shown yet, the placement kept for the user. False when the window
// keeps its start size: it is to be centred (maximized, if it was).
bool PlaceAsKept(QWidget *window);

// Keeps the window's place and size for the user's next start; a maximized window keeps
// the place and size it had before as well, where it knows them.
void KeepPlacementOf(const QWidget *window);

} // namespace kalvix
