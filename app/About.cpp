#include "About.h"

#include "Application.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kalvix {

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(298, 213);
    setModal(true);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // A lowered outer and a raised inner bevel, one pixel each: the etched edge of a
    // sunken box.
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);
    panel->setGeometry(8, 8, 281, 161);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(65, 57)); // set by TApplication

    ProductName = new QLabel(QStringLiteral("Kalvix"), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->move(88, 16);

    Version = new QLabel(QStringLiteral("Version  1.07  от  18.07.1999"), panel);
    Version->setObjectName(QStringLiteral("Version"));
    Version->move(88, 40);

    Comments = new QLabel(
        QStringLiteral("Программа предназначена для применения в Отделе Кадров"), panel);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setGeometry(8, 112, 257, 36);
    Comments->setAlignment(Qt::AlignCenter);
    Comments->setWordWrap(true);

    DataFolderLabel = new QLabel(QStringLiteral("Данные:"), panel);
    DataFolderLabel->setObjectName(QStringLiteral("DataFolderLabel"));
    DataFolderLabel->setGeometry(8, 80, 56, 20);
    DataFolderPath = new QLineEdit(panel);
    DataFolderPath->setObjectName(QStringLiteral("DataFolderPath"));
    DataFolderPath->setGeometry(64, 80, 209, 20);
    // A line that shows the start of a long path and scrolls to the rest; read-only, so it
    // can be selected and copied but not changed.
    DataFolderPath->setReadOnly(true);
    DataFolderPath->setFrame(false);
    DataFolderPath->setFocusPolicy(Qt::ClickFocus);
    DataFolderPath->setStyleSheet(QStringLiteral("background: transparent"));
    DataFolderLabel->setBuddy(DataFolderPath);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(47, 180, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::setDataFolder(const QString &folder)
{
    QString shown = QDir::cleanPath(folder);
    shown = QDir::toNativeSeparators(shown);
    DataFolderPath->setText(shown);
    DataFolderPath->setToolTip(shown);
    DataFolderPath->setCursorPosition(0);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    // In the middle of the screen rather than over the main window, where a dialog goes
    // by default; once the user has moved it, it opens where it was left.
    if (!FPlaced) {
        FPlaced = true;
        CentreOnScreen(this);
    }
    QDialog::showEvent(event);
}

} // namespace kalvix
