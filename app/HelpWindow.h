#pragma once

// The help window: the program's help text, in Russian, compiled in, one section per page
// of the main window. Never modal, so the clerk can read it while working; resizable; it
// keeps nothing from one opening to the next.

#include <QTextBrowser>

namespace kalvix {

// The help text's resource.
inline constexpr char kHelpSource[] = "qrc:/kalvix/help/help.html";

// The anchor of a page's section in the help text; the overview for no page.
QString HelpSectionOfPage(int page);

class THelpWindow : public QTextBrowser
{
    Q_OBJECT

public:
    explicit THelpWindow(QWidget *parent = nullptr);

    // Shows the section of anchor at the top of the window.
    void showSection(const QString &anchor);
};

} // namespace kalvix
