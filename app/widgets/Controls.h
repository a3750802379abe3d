#pragma once

// The few ways the pages make and dress their controls, kept in one place.

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace kalvix {

// A button with its object name, caption and hint; a picture and a fixed size if given.
QPushButton *NewButton(QWidget *parent, const QString &name, const QString &caption,
    const QString &hint, const QIcon &picture = QIcon(), const QSize &size = QSize());

// The "Перенос :  " group of two buttons that carry a calendar's date into "Дата1" and
// "Дата2" of the calculation page.
QGroupBox *NewTransferGroup(QWidget *parent, const QString &name, const QString &button1Name,
    const QString &button2Name, QPushButton *&button1, QPushButton *&button2);

QLabel *NewLabel(QWidget *parent, const QString &name, const QString &text);

// Bold, and at pointSize points when one is given.
void SetBold(QWidget *widget, int pointSize = 0);

// Text colour and, when valid, the field's background colour.
void SetColours(QWidget *widget, const QColor &text, const QColor &background = QColor());

// An input field's two states: editable on white, or read-only on yellow (the program
// still writes into it). For line edits and spin edits.
void SetFieldState(QWidget *field, bool readOnly);

} // namespace kalvix
