#pragma once

// The about box: created once at start, hidden, and shown modally each time.

#include <QDialog>

class QLabel;
class QPushButton;

namespace kalvix {

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QLabel *ProgramIcon;
    QLabel *ProductName;
    QLabel *Version;
    QLabel *Comments;
    QPushButton *OKButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool FPlaced = false;
};

} // namespace kalvix
