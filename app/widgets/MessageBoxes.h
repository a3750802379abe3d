#pragma once

// The program's modal boxes: caption, icon and buttons by kind.

#include <QString>

#include <functional>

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
// "Confirm", question icon, Yes and No; closing the box without an answer is Cancel.
ConfirmAnswer ConfirmYesNo(QWidget *parent, const QString &text);

// The message of a file this program's own features could not write (a protocol, a report,
// an imported calendar): the path and why, in Russian. The year files and the settings keep
// their own texts.
QString FileWriteMessage(const QString &path);

// A recovery file that cannot be read is offered once for deletion: kept, it goes under its
// name and ".unreadable", which the next starts no longer offer, for the user to look at.
// question gives the box's text for that kept name; closing the box leaves the file as it is.
void OfferUnreadableFileForDeletion(QWidget *parent, const QString &path,
    const std::function<QString(const QString &kept)> &question);

// A close requested from outside the program (a logout, kill) never waits for a person.
// While set, no box is shown: its caption and text go to the standard error stream, and
// it is answered as if it had been closed (OK for a message, Cancel for a question).
void SetBoxesToStandardError(bool toStandardError);
bool BoxesGoToStandardError();

} // namespace kalvix
