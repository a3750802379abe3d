#pragma once

// Where the program's larger dialogs open: within the screen's free area, at most 90 % of it
// each way (so that a panel, a task bar or a scaled-up desktop never hides their edges), and
// centred on it. Qt's print preview dialog opens at a size of its own (about 690 x 500), at
// which a page cannot be read, so a preview is made at least two thirds of the free height
// as well, within the same bounds.

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace kalvix {

// The share of the screen's free area a dialog may take, each way, in per cent.
inline constexpr int kMostOfScreenPercent = 90;

// The geometry of a dialog's contents of the wanted size on a screen's free area: no wider
// and no higher than 90 % of it (rounded down), centred on it.
QRect WithinScreenGeometry(const QRect &available, const QSize &wanted);

// The geometry of a preview's contents for a screen's free area and the dialog's own size
// hint: two thirds of the free height or the hint's height, whichever is greater, and as
// wide as it is high or as the hint, whichever is wider; then within the screen as above.
QRect ReadablePreviewGeometry(const QRect &available, const QSize &hint);

// Gives a dialog of the wanted size that geometry on the screen of its parent (or its own),
// before it is shown.
void PlaceWithinScreen(QWidget *dialog, const QSize &wanted);
// Gives a preview dialog its readable geometry the same way.
void PlaceReadablePreview(QWidget *preview);

// A print as the program opens it: Qt's print preview, modal, over a high-resolution
// printer, placed readable (above), from which the user prints.
struct PrintPreviewRequest
{
    QString objectName; // the dialog's
    QString windowTitle; // empty: Qt's own
    QString documentName; // the print job's name; empty: none
    std::function<void(QPagedPaintDevice *)> setUpPage; // its size, orientation, margins
    std::function<void(QPagedPaintDevice *)> paint; // each time the preview asks, guarded
};

// Opens the preview and returns when it closed. Qt Print Support comes with the program's
// print module (PrintPreviewDialog.h), on Linux loaded at the first preview; a module that
// cannot be loaded is said in an "Error" box instead.
void ShowPrintPreview(QWidget *parent, const PrintPreviewRequest &request);

// For the tests: the module file the next preview loads (empty: the installed one's), so
// that the build's own module is used and a missing one can be tried. False where Qt Print
// Support is linked in and nothing is loaded.
bool SetPrintModuleForTesting(const QString &file);

} // namespace kalvix
