#pragma once

// The pictures of the program: its own icon, and the picture buttons' icons.

#include <QIcon>

namespace kalvix {

// Made by the application object, which makes it every window's icon; each size is
// painted when it is first shown.
QIcon ProgramIcon();

enum class ButtonPicture { Exit, About, Calculate, Today, Date1, Date2, Enter, Totals, Clear };
QIcon ButtonIcon(ButtonPicture picture);

} // namespace kalvix
