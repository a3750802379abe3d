#pragma once

// The pictures of the program: its own icon, drawn once, and the picture buttons' icons.

#include <QIcon>

namespace kalvix {

// Drawn once, by the application object, which makes it every window's icon.
QIcon ProgramIcon();

enum class ButtonPicture { Exit, About, Calculate, Today, Date1, Date2, Enter, Totals, Clear };
QIcon ButtonIcon(ButtonPicture picture);

} // namespace kalvix
