#include "RecoveryFileKind.h"

#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kalvix {

namespace {

const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");

} // namespace

RecoveryFileKind::RecoveryFileKind(const QString &kind)
    : m_prefix(QStringLiteral("Kalvix-") + kind + QLatin1Char('-'))
    , m_name(QLatin1Char('^') + QRegularExpression::escape(m_prefix)
          + QStringLiteral("([0-9]{8}-[0-9]{6})\\.txt$"))
{
}

QDateTime RecoveryFileKind::timeOf(const QString &fileName) const
{
    const QRegularExpressionMatch match = m_name.match(fileName);
    if (!match.hasMatch())
        return {};
    return QDateTime::fromString(match.captured(1), kTimeFormat);
}

QStringList RecoveryFileKind::in(const QString &folder) const
{
    QStringList found;
    if (folder.isEmpty())
        return found;
    const QDir dir(folder);
    QStringList names = dir.entryList({ m_prefix + QStringLiteral("*.txt") }, QDir::Files);
    names.removeIf([this](const QString &name) { return !timeOf(name).isValid(); });
    // The time in the name sorts as its text.
    std::sort(names.begin(), names.end(), std::greater<>());
    for (const QString &name : names)
        found.push_back(dir.filePath(name));
    return found;
}

QString RecoveryFileKind::pathFor(const QString &folder, const QDateTime &time) const
{
    const QDir dir(folder);
    QDateTime named = time;
    QString path = dir.filePath(m_prefix + named.toString(kTimeFormat) + QStringLiteral(".txt"));
    for (int tries = 0; isTaken(path) && tries < 60; ++tries) {
        named = named.addSecs(1);
        path = dir.filePath(m_prefix + named.toString(kTimeFormat) + QStringLiteral(".txt"));
    }
    return path;
}

bool RecoveryFileKind::isTaken(const QString &path)
{
    return QFileInfo::exists(path) || IsLinkAt(path);
}

} // namespace kalvix
