#include "PrintPreview.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace kalvix {

QRect ReadablePreviewGeometry(const QRect &available, const QSize &hint)
{
    // Two thirds, rounded up, so the result is never below the rule.
    const int twoThirds = (available.height() * 2 + 2) / 3;
    const int height = std::min(available.height(), std::max(twoThirds, hint.height()));
    const int width = std::min(available.width(), std::max(height, hint.width()));
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(width, height), available);
}

void PlaceReadablePreview(QWidget *preview)
{
    const QWidget *parent = preview->parentWidget();
    QScreen *screen = parent ? parent->screen() : preview->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    preview->setGeometry(ReadablePreviewGeometry(screen->availableGeometry(), preview->sizeHint()));
}

} // namespace kalvix
