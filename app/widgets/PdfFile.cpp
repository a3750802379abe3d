#include "PdfFile.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace kalvix {

bool WritePdfFile(
    const QString &path, const QString &title, const std::function<void(QPdfWriter &)> &paint)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kalvix"));
        paint(writer);
    }
    // The PDF engine writes as it goes and cannot say whether a write failed; the file
    // remembers, and the flush shows what is left.
    if (file.error() != QFileDevice::NoError || !file.flush() || file.size() == 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kalvix
