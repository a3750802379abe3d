#pragma once

// A PDF's text as the tests read it back: pdftotext's output (Debian's poppler-utils, which
// scripts/setup.sh --test installs), empty when the tool is missing or fails.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace kalvix::testing {

inline QString PdfText(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        qWarning("pdftotext is missing (Debian poppler-utils; scripts/setup.sh --test)");
        return {};
    }
    QProcess process;
    process.start(
        tool, { QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-") });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace kalvix::testing
