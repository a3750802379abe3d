// Qt Print Support linked into the program (the Windows build): the preview is called
// directly.

#include "PrintPreview.h"
#include "PrintPreviewDialog.h"

namespace kalvix {

void ShowPrintPreview(QWidget *parent, const PrintPreviewRequest &request)
{
    const PrintPreviewModuleRequest moduleRequest = ModuleRequestFor(request);
    KalvixOpenPrintPreview(parent, &moduleRequest);
}

bool SetPrintModuleForTesting(const QString &)
{
    return false; // nothing is loaded, so nothing can be missing
}

} // namespace kalvix
