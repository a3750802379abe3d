#include "MessageBoxes.h"

#include <QMessageBox>

#include <atomic>
#include <cstdio>

namespace kalvix {

namespace {

std::atomic<bool> g_boxesToStandardError { false };

QMessageBox::StandardButton showBox(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
    const QString &text, QMessageBox::StandardButtons buttons)
{
    if (g_boxesToStandardError) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
        std::fflush(stderr);
        return QMessageBox::NoButton;
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setObjectName(caption + QStringLiteral("Box"));
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void ShowErrorBox(QWidget *parent, const QString &text)
{
    showBox(parent, QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok);
}

void ShowInformationBox(QWidget *parent, const QString &text)
{
    showBox(parent, QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok);
}

bool ConfirmOkCancel(QWidget *parent, const QString &text)
{
    return showBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
               QMessageBox::Ok | QMessageBox::Cancel)
        == QMessageBox::Ok;
}

ConfirmAnswer ConfirmYesNoCancel(QWidget *parent, const QString &text)
{
    switch (showBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return ConfirmAnswer::Yes;
    case QMessageBox::No:
        return ConfirmAnswer::No;
    default:
        return ConfirmAnswer::Cancel;
    }
}

ConfirmAnswer ConfirmYesNo(QWidget *parent, const QString &text)
{
    switch (showBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text,
        QMessageBox::Yes | QMessageBox::No)) {
    case QMessageBox::Yes:
        return ConfirmAnswer::Yes;
    case QMessageBox::No:
        return ConfirmAnswer::No;
    default:
        return ConfirmAnswer::Cancel;
    }
}

void SetBoxesToStandardError(bool toStandardError)
{
    g_boxesToStandardError = toStandardError;
}

bool BoxesGoToStandardError()
{
    return g_boxesToStandardError;
}

} // namespace kalvix
