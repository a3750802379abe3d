#pragma once

// The day on which the program greets its user: the "Календарь" page when that day is
// picked, the "Праздники" page when the holiday calendar comes to it.

#include "MessageBoxes.h"

#include <QApplication>

namespace kalvix {

inline constexpr int AuthorDayMonth = 3;
inline constexpr int AuthorDayDay = 14;

inline void ShowAuthorDayGreeting(QWidget *parent)
{
    QApplication::beep();
    ShowInformationBox(parent, QStringLiteral("В этот день у Автора - День Рождения"));
}

} // namespace kalvix
