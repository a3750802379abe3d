#include "Icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

namespace kalvix {

namespace {

// A leaf of a tear-off calendar: a red band over a white sheet with a day number. Painted
// when a size of it is first asked for, not when the icon is made: its day number is the
// program's first use of the font database, which then falls into the window's
// construction and first show instead of delaying them.
class CalendarLeafEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 64.0, rect.height() / 64.0);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(60, 60, 60), 2));
        painter->setBrush(Qt::white);
        painter->drawRoundedRect(QRectF(6, 8, 52, 50), 6, 6);
        painter->setBrush(QColor(200, 30, 30));
        painter->drawRoundedRect(QRectF(6, 8, 52, 16), 6, 6);
        painter->setPen(QColor(40, 40, 40));
        QFont font = painter->font();
        font.setBold(true);
        font.setPixelSize(26);
        painter->setFont(font);
        painter->drawText(QRectF(6, 24, 52, 34), Qt::AlignCenter, QStringLiteral("14"));
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Each size is painted once and kept, as QIcon keeps the pixmaps it is given.
        const QString key
            = QStringLiteral("kalvix-leaf-%1x%2").arg(size.width()).arg(size.height());
        QPixmap cached;
        if (QPixmapCache::find(key, &cached))
            return cached;
        QPixmap result(size);
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        painter.end();
        QPixmapCache::insert(key, result);
        return result;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return { QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64) };
    }

    QIconEngine *clone() const override { return new CalendarLeafEngine; }
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new CalendarLeafEngine);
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
