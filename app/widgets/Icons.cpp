#include "Icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace kalvix {

QIcon ProgramIcon()
{
    // A leaf of a tear-off calendar: a red band over a white sheet with a day number.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(6, 8, 52, 50), 6, 6);
    p.setBrush(QColor(200, 30, 30));
    p.drawRoundedRect(QRectF(6, 8, 52, 16), 6, 6);
    p.setPen(QColor(40, 40, 40));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(26);
    p.setFont(font);
    p.drawText(QRectF(6, 24, 52, 34), Qt::AlignCenter, QStringLiteral("14"));
    p.end();
    return QIcon(pixmap);
}

QIcon ButtonIcon(ButtonPicture picture)
{
    // Standard pictures of the style; QIcon derives the disabled state from them.
    QStyle *style = QApplication::style();
    switch (picture) {
    case ButtonPicture::Exit:
        return style->standardIcon(QStyle::SP_DialogCloseButton);
    case ButtonPicture::About:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    case ButtonPicture::Calculate:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case ButtonPicture::Today:
        return style->standardIcon(QStyle::SP_BrowserReload);
    case ButtonPicture::Date1:
        return style->standardIcon(QStyle::SP_ArrowLeft);
    case ButtonPicture::Date2:
        return style->standardIcon(QStyle::SP_ArrowRight);
    case ButtonPicture::Enter:
        return style->standardIcon(QStyle::SP_ArrowDown);
    case ButtonPicture::Totals:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case ButtonPicture::Clear:
        return style->standardIcon(QStyle::SP_TrashIcon);
    }
    return {};
}

} // namespace kalvix
