#include "PrintPreview.h"
#include "PrintPreviewDialog.h"

#include "ErrorGuard.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace kalvix {

namespace {

QScreen *screenOf(const QWidget *dialog)
{
    const QWidget *parent = dialog->parentWidget();
    QScreen *screen = parent ? parent->screen() : dialog->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

QRect WithinScreenGeometry(const QRect &available, const QSize &wanted)
{
    const int mostWidth = available.width() * kMostOfScreenPercent / 100;
    const int mostHeight = available.height() * kMostOfScreenPercent / 100;
    const QSize size(
        std::clamp(wanted.width(), 0, mostWidth), std::clamp(wanted.height(), 0, mostHeight));
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available);
}

QRect ReadablePreviewGeometry(const QRect &available, const QSize &hint)
{
    // Two thirds, rounded up, so the result is never below the rule.
    const int twoThirds = (available.height() * 2 + 2) / 3;
    const int height = std::max(twoThirds, hint.height());
    const int width = std::max(std::min(height, available.width()), hint.width());
    return WithinScreenGeometry(available, QSize(width, height));
}

void PlaceWithinScreen(QWidget *dialog, const QSize &wanted)
{
    if (QScreen *screen = screenOf(dialog))
        dialog->setGeometry(WithinScreenGeometry(screen->availableGeometry(), wanted));
}

void PlaceReadablePreview(QWidget *preview)
{
    if (QScreen *screen = screenOf(preview))
        preview->setGeometry(
            ReadablePreviewGeometry(screen->availableGeometry(), preview->sizeHint()));
}

PrintPreviewModuleRequest ModuleRequestFor(const PrintPreviewRequest &request)
{
    PrintPreviewModuleRequest moduleRequest { request, PlaceReadablePreview };
    moduleRequest.paint = [paint = request.paint](
                              QPagedPaintDevice *device) { RunGuarded([&] { paint(device); }); };
    return moduleRequest;
}

} // namespace kalvix
