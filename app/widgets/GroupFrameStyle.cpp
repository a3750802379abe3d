#include "GroupFrameStyle.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

namespace kalvix {

namespace {

// Fusion's own gap above a group box's frame, beyond the title's line.
constexpr int FusionGroupBoxTopMargin = 3;

// Fusion's picture of the frame is a faint grey line with rounded corners, a fainter shadow
// inside it and an almost clear fill, all of fixed colours laid over the window: the same
// look on any palette. Its top row and left column are left clear.
const QColor FrameLine(0x75, 0x75, 0x75, 0x32);
const QColor FrameShadow(0, 0, 0, 4);
const QColor FrameFill(0, 0, 0, 3);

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
    // Lines through the middle of whole pixels: the outer line on the second column and row
    // and on the last ones, the shadow one pixel inside it. Fusion's picture has a little
    // darker corners than a rounded line gives; the rest matches it to a level of grey.
    const QRectF frame = FrameRect(*this, *option, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(FrameLine);
    painter->setBrush(FrameFill);
    painter->drawRoundedRect(frame.adjusted(1.5, 1.5, -0.5, -0.5), 1.25, 1.25);
    painter->setPen(FrameShadow);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame.adjusted(2.5, 2.5, -1.5, -1.5));
    painter->restore();
}

} // namespace kalvix
