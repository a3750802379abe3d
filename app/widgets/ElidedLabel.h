#pragma once

// A label of one line that never widens its window: a text longer than the room it is given
// is drawn cut with "…", and its hint carries the whole of it. text() stays the whole text.

#include <QLabel>

namespace kalvix {

class TElidedLabel : public QLabel
{
public:
    explicit TElidedLabel(QWidget *parent = nullptr);

    // The text, and the hint that shows it whole.
    void setFullText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace kalvix
