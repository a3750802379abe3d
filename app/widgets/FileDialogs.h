#pragma once

// Where the program's file dialogs start: in the user's Documents folder the first time,
// then in the folder last chosen in any of them, kept per user (platform/UserSettings), so
// that files land where the user looks for them rather than in the profile's root or
// wherever the program was started from.

#include <QString>

class QFileDialog;
class QWidget;

namespace kalvix {

// The folder last chosen while it is still there; else the user's Documents folder while
// it is there; else the home folder.
QString FileDialogFolder();

// Where a dialog that proposes `proposed` starts: the proposal itself when it is a full path
// in a folder that is there (the file last saved, say), else the proposed name in
// FileDialogFolder(), or that folder alone when nothing is proposed.
QString FileDialogStart(const QString &proposed);

// Keeps the folder of a chosen file, or the chosen folder, as the next start. An empty
// choice (a cancel) keeps nothing.
void KeepFileDialogChoice(const QString &path);
void KeepFileDialogFolder(const QString &folder);

// Points dialog at FileDialogStart(proposed), before it is shown.
void StartFileDialog(QFileDialog *dialog, const QString &proposed);

// The dialogs of QFileDialog's own static functions, started and kept as above. An empty
// answer is a cancel.
QString AskSaveFileName(
    QWidget *parent, const QString &caption, const QString &proposed, const QString &filter);
QString AskOpenFileName(QWidget *parent, const QString &caption, const QString &filter);

} // namespace kalvix
