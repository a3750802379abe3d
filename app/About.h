#pragma once

// The about box: created once, when it is first asked for, kept hidden, and shown modally
// each time.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvix {

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // The data folder in use, shown in one line, full path, selectable: a clerk whose
    // holidays are not where expected sees where the program keeps them.
    void setDataFolder(const QString &folder);

    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Comments;
    QLabel *DataFolderLabel;
    QLineEdit *DataFolderPath;
    QPushButton *OKButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool FPlaced = false;
};

} // namespace kalvix
