#pragma once

// What the program keeps for the user when a close cannot save (an unsaved protocol, holiday
// marks the data folder did not take): files in the user's own local folder, one kind by
// its word in the name, "Kalvix-<kind>-20261220-153012.txt" (the local date and time of the
// close), offered back at the next start, newest first.

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kalvix {

class RecoveryFileKind
{
public:
    explicit RecoveryFileKind(const QString &kind);

    // The time in a file name of this kind; invalid for any other name.
    QDateTime timeOf(const QString &fileName) const;
    // This kind's files in folder (full paths), newest first.
    QStringList in(const QString &folder) const;
    // A path in folder named by time or, where that name is taken, by the next second whose
    // name is free within a minute: a file not yet offered back is never overwritten. Still
    // taken (isTaken) only when the whole minute is.
    QString pathFor(const QString &folder, const QDateTime &time) const;
    // A file, or a link even to nothing, is there.
    static bool isTaken(const QString &path);

private:
    QString m_prefix;
    QRegularExpression m_name;
};

} // namespace kalvix
