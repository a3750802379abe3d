#pragma once

// A page of the main window's notebook that makes its controls only when it is first
// needed: the window builds a page before the notebook first shows it, so a session pays
// only for the pages it opens. The page object itself is cheap and exists from the start,
// so the window can wire its signals and hand it its settings before the controls exist.

#include <QWidget>

namespace kalvix {

class NotebookPage : public QWidget
{
public:
    using QWidget::QWidget;

    // Makes the page's controls, once.
    void build()
    {
        if (m_built)
            return;
        m_built = true;
        createControls();
    }
    bool isBuilt() const { return m_built; }

protected:
    virtual void createControls() = 0;

private:
    bool m_built = false;
};

} // namespace kalvix
