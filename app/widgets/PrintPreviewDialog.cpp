#include "PrintPreviewDialog.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT void KalvixOpenPrintPreview(
    QWidget *parent, const kalvix::PrintPreviewModuleRequest *request)
{
    QPrinter printer(QPrinter::HighResolution);
    if (request->setUpPage)
        request->setUpPage(&printer);
    if (!request->documentName.isEmpty())
        printer.setDocName(request->documentName);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName(request->objectName);
    if (!request->windowTitle.isEmpty())
        preview.setWindowTitle(request->windowTitle);
    if (request->place)
        request->place(&preview);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
        [request](QPrinter *device) { request->paint(device); });
    preview.exec();
}
