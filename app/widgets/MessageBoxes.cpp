#include "MessageBoxes.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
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

namespace {

// A question's answer; a box closed without one (or not shown) is Cancel.
ConfirmAnswer askConfirm(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons)
{
    switch (showBox(parent, QMessageBox::Question, QStringLiteral("Confirm"), text, buttons)) {
    case QMessageBox::Yes:
        return ConfirmAnswer::Yes;
    case QMessageBox::No:
        return ConfirmAnswer::No;
    default:
        return ConfirmAnswer::Cancel;
    }
}

} // namespace

ConfirmAnswer ConfirmYesNoCancel(QWidget *parent, const QString &text)
{
    return askConfirm(parent, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

ConfirmAnswer ConfirmYesNo(QWidget *parent, const QString &text)
{
    return askConfirm(parent, text, QMessageBox::Yes | QMessageBox::No);
}

void SetBoxesToStandardError(bool toStandardError)
{
    g_boxesToStandardError = toStandardError;
}

bool BoxesGoToStandardError()
{
    return g_boxesToStandardError;
}

QString FileWriteMessage(const QString &path)
{
    // Found after the failure, from what stands at the path and its folder; a write that
    // failed midway (a full disk, a lost share) leaves the old file as it was.
    const QFileInfo target(DisplayPath(path));
    const QFileInfo folder(target.absolutePath());
    QString why;
    if (target.isDir())
        why = QStringLiteral("это папка");
    else if (target.exists() && !target.isFile())
        why = QStringLiteral("это не обычный файл");
    else if (!folder.isDir())
        why = QStringLiteral("папка не найдена");
    else if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        why = QStringLiteral("нет прав на запись");
    else
        why = QStringLiteral("запись не удалась (возможно, на диске нет места)");
    return QStringLiteral("Не удалось сохранить файл %1: %2.").arg(DisplayPath(path), why);
}

void OfferUnreadableFileForDeletion(QWidget *parent, const QString &path,
    const std::function<QString(const QString &kept)> &question)
{
    const QString kept = path + QStringLiteral(".unreadable");
    const ConfirmAnswer answer = ConfirmYesNo(parent, question(kept));
    if (BoxesGoToStandardError() || answer == ConfirmAnswer::Cancel)
        return;
    if (answer == ConfirmAnswer::Yes)
        QFile::remove(path);
    else if (!QFile::rename(path, kept))
        ShowErrorBox(parent, FileWriteMessage(kept));
}

} // namespace kalvix
