#pragma once

// The program's modal boxes: caption, icon and buttons by kind.

#include <QString>

class QWidget;

namespace kalvix {

// "Error", error icon, OK.
void ShowErrorBox(QWidget *parent, const QString &text);
// "Information", information icon, OK.
void ShowInformationBox(QWidget *parent, const QString &text);
// "Confirm", question icon, OK and Cancel; true for OK.
bool ConfirmOkCancel(QWidget *parent, const QString &text);

enum class ConfirmAnswer { Yes, No, Cancel };
// "Confirm", question icon, Yes, No and Cancel; closing the box is Cancel.
ConfirmAnswer ConfirmYesNoCancel(QWidget *parent, const QString &text);

} // namespace kalvix
