#pragma once

// Fusion paints the frame of every group box from a picture among its resources, and Qt's
// image reader, asked for a file by name, first loads every image-format plugin to ask
// whether it wants the file. This style draws the same frame with lines instead, so that a
// start decodes no picture and loads none of those plugins; everything else it leaves to
// the style it is made over.

#include <QProxyStyle>

namespace kalvix {

class GroupFrameStyle : public QProxyStyle
{
public:
    // Takes base over (null: the application's default style).
    explicit GroupFrameStyle(QStyle *base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;
};

} // namespace kalvix
