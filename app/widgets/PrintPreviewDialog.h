#pragma once

// Qt's print preview over a high-resolution printer, as every print of the program opens
// it: the one place that needs Qt Print Support. Where that library is shared (Linux), this
// is a module of its own that the program loads at the first preview
// (PrintPreviewLoaded.cpp), so that a start loads neither Qt Print Support nor what it
// pulls in; where it is linked in (Windows), it is called directly (PrintPreviewLinked.cpp).
// It knows nothing of the program but what the request gives it.

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace kalvix {

struct PrintPreviewModuleRequest
{
    QString objectName;
    QString windowTitle; // empty: Qt's own
    QString documentName; // empty: none
    std::function<void(QPagedPaintDevice *)> setUpPage;
    std::function<void(QPagedPaintDevice *)> paint;
    std::function<void(QWidget *)> place; // gives the dialog its place before it shows
};

} // namespace kalvix

// The module's one entry, by this name: opens the preview modally and returns when it
// closed.
extern "C" void KalvixOpenPrintPreview(
    QWidget *parent, const kalvix::PrintPreviewModuleRequest *request);
