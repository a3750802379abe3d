#pragma once

// Where a print preview opens: Qt's preview dialog opens at a size of its own (about
// 690 x 500), at which a page cannot be read. It is made at least two thirds of the
// screen's free height, no larger than the free area, and centred on it.

#include <QRect>
#include <QSize>

class QWidget;

namespace kalvix {

// The geometry of the dialog's contents for a screen's free area and the dialog's own size
// hint: two thirds of the free height or the hint's height, whichever is greater, and as
// wide as it is high or as the hint, whichever is wider; neither beyond the free area.
QRect ReadablePreviewGeometry(const QRect &available, const QSize &hint);

// Gives a preview dialog that geometry on the screen of its parent (or its own), before it
// is shown.
void PlaceReadablePreview(QWidget *preview);

} // namespace kalvix
