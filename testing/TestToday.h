#pragma once

// The day the tests take for today (KALVIX_TEST_TODAY, set by testing/CMakeLists.txt):
// never the author's day, whose greeting box would wait for a person, and the same however
// long a run takes, so that a run across midnight does not see two days.

#include <QDate>
#include <QProcessEnvironment>
#include <QString>

namespace kalvix::testing {

inline QDate TestToday()
{
    return QDate::fromString(QStringLiteral(KALVIX_TEST_TODAY), Qt::ISODate);
}

// The environment of a program a test starts: this one's, with the program on the
// offscreen platform, no desktop theme, and the test's day for today.
inline QProcessEnvironment ProgramEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QPA_PLATFORMTHEME", "");
    environment.insert("KALVIX_TODAY", QStringLiteral(KALVIX_TEST_TODAY));
    return environment;
}

} // namespace kalvix::testing
