#pragma once

// Qt's print preview over a high-resolution printer, as every print of the program opens
// it: the one place that needs Qt Print Support. Where that library is shared (Linux), this
// is a module of its own that the program loads at the first preview
// (PrintPreviewLoaded.cpp), so that a start loads neither Qt Print Support nor what it
// pulls in; where it is linked in (Windows), it is called directly (PrintPreviewLinked.cpp).
// It knows nothing of the program but what the request gives it.

#include "PrintPreview.h"

namespace kalvix {

// The program's request, and where the dialog goes before it shows.
struct PrintPreviewModuleRequest : PrintPreviewRequest
{
    std::function<void(QWidget *)> place;
};

// What both ways of opening the preview hand to the module: the request with its paint
// guarded (an error there is reported, never thrown through Qt's frames), placed readable.
PrintPreviewModuleRequest ModuleRequestFor(const PrintPreviewRequest &request);

} // namespace kalvix

// The module's one entry, by this name: opens the preview modally and returns when it
// closed.
extern "C" void KalvixOpenPrintPreview(
    QWidget *parent, const kalvix::PrintPreviewModuleRequest *request);
