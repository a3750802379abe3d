#include "GroupFrameStyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

namespace kalvix {

namespace {

// Fusion's own gap above a group box's frame, beyond the title's line.
constexpr int FusionGroupBoxTopMargin = 3;

// Fusion's picture of the frame, pixel for pixel: a faint grey line, a fainter shadow inside
// it and an almost clear fill, of fixed colours laid over the window (the same look on any
// palette), with the line's corner pixels and the shadow's a shade of their own. Its top row
// and left column are left clear.
const QColor FrameLine(0x75, 0x75, 0x75, 0x32);
const QColor FrameLineCorner(0x27, 0x27, 0x27, 0x0d);
const QColor FrameShadow(0, 0, 0, 0x07);
const QColor FrameShadowCorner(0x5a, 0x5a, 0x5a, 0x1f);
const QColor FrameFill(0, 0, 0, 0x03);

// The frame's place in a group box's rect, as Fusion computes it: below the line of the
// title (the taller of the title's text and the check box), or only the small gap for a box
// with neither.
QRect FrameRect(const QStyle &style, const QStyleOption &option, const QWidget *widget)
{
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    const int topMargin = box && !box->isCheckable() && box->title().isEmpty()
        ? FusionGroupBoxTopMargin
        : qMax(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, widget),
              option.fontMetrics.height())
            + FusionGroupBoxTopMargin;
    return option.rect.adjusted(0, topMargin, 0, 0);
}

} // namespace

GroupFrameStyle::GroupFrameStyle(QStyle *base)
    : QProxyStyle(base)
{
}

void GroupFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
    QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Rectangles that never overlap, each filled once: the colours are translucent, and a
    // pixel filled twice would come out darker. Filled rectangles of a solid colour are
    // also what the raster engine draws fastest, and the frame is repainted with every box.
    const QRect frame = FrameRect(*this, *option, widget);
    const int left = frame.left() + 1;
    const int top = frame.top() + 1;
    const int right = frame.right();
    const int bottom = frame.bottom();
    if (right - left < 4 || bottom - top < 4)
        return;
    const auto ring = [painter](const QRect &around, const QColor &side, const QColor &corner) {
        const int w = around.width();
        const int h = around.height();
        painter->fillRect(QRect(around.left() + 1, around.top(), w - 2, 1), side);
        painter->fillRect(QRect(around.left() + 1, around.bottom(), w - 2, 1), side);
        painter->fillRect(QRect(around.left(), around.top() + 1, 1, h - 2), side);
        painter->fillRect(QRect(around.right(), around.top() + 1, 1, h - 2), side);
        for (const QPoint &p :
            { around.topLeft(), around.topRight(), around.bottomLeft(), around.bottomRight() })
            painter->fillRect(QRect(p, QSize(1, 1)), corner);
    };
    const QRect line(QPoint(left, top), QPoint(right, bottom));
    ring(line, FrameLine, FrameLineCorner);
    ring(line.adjusted(1, 1, -1, -1), FrameShadow, FrameShadowCorner);
    painter->fillRect(line.adjusted(2, 2, -2, -2), FrameFill);
}

} // namespace kalvix
