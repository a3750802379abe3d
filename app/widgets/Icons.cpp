#include "Icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

#include <cmath>

namespace kalvix {

namespace {

// A pixmap of engine at size, painted once and kept under key, as QIcon keeps the pixmaps
// it is given.
QPixmap PaintedPixmap(QIconEngine &engine, const QString &key, const QSize &size, QIcon::Mode mode,
    QIcon::State state)
{
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    engine.paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    painter.end();
    QPixmapCache::insert(key, result);
    return result;
}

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
        const QString key
            = QStringLiteral("kalvix-leaf-%1x%2").arg(size.width()).arg(size.height());
        return PaintedPixmap(*this, key, size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return { QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64) };
    }

    QIconEngine *clone() const override { return new CalendarLeafEngine; }
};

// The button pictures are drawn on a grid of 16 x 16 units, the size a button shows them
// at, so that their strokes fall on whole pixels there; larger sizes scale the same lines.
// No picture uses a font: text would pull the font database into the first paint.

QPen RoundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A filled disc over most of the grid, darker at its rim: the ground of the round pictures.
void DrawDisc(QPainter &painter, const QColor &fill, const QColor &rim)
{
    QRadialGradient gradient(QPointF(6.5, 5.5), 9);
    gradient.setColorAt(0, fill.lighter(135));
    gradient.setColorAt(1, fill);
    painter.setPen(QPen(rim, 1));
    painter.setBrush(gradient);
    painter.drawEllipse(QPointF(8, 8), 6.5, 6.5);
}

// A white arrow pointing right on a green disc; turned for the other directions.
void DrawDiscArrow(QPainter &painter, qreal turnDegrees)
{
    DrawDisc(painter, QColor(62, 160, 50), QColor(36, 105, 30));
    painter.translate(8, 8);
    painter.rotate(turnDegrees);
    painter.setPen(RoundPen(Qt::white, 2));
    painter.drawLine(QPointF(-3.5, 0), QPointF(2, 0));
    painter.setPen(RoundPen(Qt::white, 1));
    painter.setBrush(Qt::white);
    const QPointF head[] = { { 0, -3.5 }, { 3.8, 0 }, { 0, 3.5 } };
    painter.drawPolygon(head, 3);
}

void DrawCheckMark(QPainter &painter)
{
    QPainterPath tick(QPointF(2.5, 8.5));
    tick.lineTo(6, 12.5);
    tick.lineTo(13.5, 3);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(RoundPen(QColor(38, 110, 30), 3.4));
    painter.drawPath(tick);
    painter.setPen(RoundPen(QColor(100, 185, 70), 1.6));
    painter.drawPath(tick);
}

void DrawCross(QPainter &painter)
{
    painter.setPen(RoundPen(QColor(45, 45, 45), 2.6));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void DrawInformation(QPainter &painter)
{
    DrawDisc(painter, QColor(40, 110, 205), QColor(25, 70, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(8, 4.8), 1.2, 1.2);
    painter.drawRoundedRect(QRectF(7, 6.8, 2, 5.7), 0.6, 0.6);
}

// An arc of radius 5 round the middle from startDegrees over spanDegrees (counter-clockwise
// as Qt counts, negative for clockwise), with an arrowhead at its end.
void DrawArcArrow(QPainter &painter, qreal startDegrees, qreal spanDegrees)
{
    const QRectF circle(3, 3, 10, 10);
    QPainterPath arc;
    arc.arcMoveTo(circle, startDegrees);
    arc.arcTo(circle, startDegrees, spanDegrees);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arc);

    const qreal end = qDegreesToRadians(startDegrees + spanDegrees);
    const QPointF tip = arc.currentPosition();
    // On the screen y grows downwards: the way on along the arc, and the way out from it.
    const qreal sign = spanDegrees < 0 ? -1 : 1;
    const QPointF along(-std::sin(end) * sign, -std::cos(end) * sign);
    const QPointF out(std::cos(end), -std::sin(end));
    const QPointF head[] = { tip + along * 2.2, tip + out * 2.2, tip - out * 2.2 };
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(head, 3);
}

// Two arrows chasing each other round a circle, as a refresh shows.
void DrawCircularArrows(QPainter &painter)
{
    painter.setPen(RoundPen(QColor(30, 105, 200), 1.8));
    DrawArcArrow(painter, 160, -125);
    DrawArcArrow(painter, -20, -125);
}

void DrawBin(QPainter &painter)
{
    const QColor outline(70, 70, 70);
    painter.setPen(QPen(outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    // The body narrows a little towards the bottom.
    const QPointF body[] = { { 3.5, 5.5 }, { 12.5, 5.5 }, { 11.5, 14.5 }, { 4.5, 14.5 } };
    QLinearGradient shade(QPointF(3.5, 0), QPointF(12.5, 0));
    shade.setColorAt(0, QColor(235, 235, 235));
    shade.setColorAt(1, QColor(165, 165, 165));
    painter.setBrush(shade);
    painter.drawPolygon(body, 4);
    painter.drawLine(QPointF(6.5, 7.5), QPointF(6.5, 12.5));
    painter.drawLine(QPointF(9.5, 7.5), QPointF(9.5, 12.5));
    painter.setBrush(QColor(200, 200, 200));
    painter.drawRect(QRectF(2.5, 3.5, 11, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(6.5, 1.5, 3, 2));
}

void DrawPicture(QPainter &painter, ButtonPicture picture)
{
    switch (picture) {
    case ButtonPicture::Calculate:
    case ButtonPicture::Totals:
        DrawCheckMark(painter);
        break;
    case ButtonPicture::Exit:
        DrawCross(painter);
        break;
    case ButtonPicture::About:
        DrawInformation(painter);
        break;
    case ButtonPicture::Today:
        DrawCircularArrows(painter);
        break;
    case ButtonPicture::Date1:
        DrawDiscArrow(painter, 180);
        break;
    case ButtonPicture::Date2:
        DrawDiscArrow(painter, 0);
        break;
    case ButtonPicture::Enter:
        DrawDiscArrow(painter, 90);
        break;
    case ButtonPicture::Clear:
        DrawBin(painter);
        break;
    }
}

// A picture of a button, drawn at each size when that size is first asked for. Its disabled
// and selected states are made from the normal one by the style, as QIcon makes them for
// pictures read from files.
class ButtonPictureEngine : public QIconEngine
{
public:
    explicit ButtonPictureEngine(ButtonPicture picture)
        : m_picture(picture)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->save();
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        painter->setRenderHint(QPainter::Antialiasing);
        DrawPicture(*painter, m_picture);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap normal
            = PaintedPixmap(*this, key(size, QIcon::Normal), size, QIcon::Normal, state);
        if (mode != QIcon::Disabled && mode != QIcon::Selected)
            return normal;
        const QString generatedKey = key(size, mode);
        QPixmap generated;
        if (!QPixmapCache::find(generatedKey, &generated)) {
            QStyleOption option;
            option.palette = QApplication::palette();
            generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
            QPixmapCache::insert(generatedKey, generated);
        }
        return generated;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return { QSize(16, 16), QSize(32, 32), QSize(48, 48) };
    }

    QIconEngine *clone() const override { return new ButtonPictureEngine(m_picture); }

private:
    QString key(const QSize &size, QIcon::Mode mode) const
    {
        return QStringLiteral("kalvix-button-%1-%2x%3-%4")
            .arg(static_cast<int>(m_picture))
            .arg(size.width())
            .arg(size.height())
            .arg(static_cast<int>(mode));
    }

    ButtonPicture m_picture;
};

} // namespace

QIcon ProgramIcon()
{
    return QIcon(new CalendarLeafEngine);
}

QIcon ButtonIcon(ButtonPicture picture)
{
    return QIcon(new ButtonPictureEngine(picture));
}

} // namespace kalvix
