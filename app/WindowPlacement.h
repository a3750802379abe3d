#pragma once

// Where the main window opens: where and as large as the user left it (kept per user,
// platform/UserSettings), when that still fits a screen; else at its start size, centred.

#include "UserSettings.h"

#include <QList>
#include <QObject>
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

// Keeps the main window's place and size for the user: gives the window, not shown yet, the
// placement kept, follows its normal place and size while it is shown, and keeps them at
// the close. A maximized window keeps the place and size it had before, or was opened with:
// Qt knows them only for a window that was shown normal first.
class TPlacementKeeper : public QObject
{
public:
    explicit TPlacementKeeper(QWidget *window);

    // False when the window kept its start size: it is to be centred when first shown
    // (maximized, if it was).
    bool placed() const { return m_placed; }
    // Keeps the window's placement now; false when it could not be written.
    bool keep() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_placed = false;
    // The frame's place and the inside's size while the window was last normal.
    QPoint m_normalPosition;
    QSize m_normalSize;
};

} // namespace kalvix
