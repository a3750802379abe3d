#pragma once

// The application object. Its notify() is the top-level error handler: an exception that
// no operation handles ends the event that raised it, its message is shown in an "Error"
// box, and the program goes on.

#include <QApplication>

class QTranslator;

namespace kalvix {

// Installs Qt's own Russian texts (the edits' context menus, the spin boxes' steps, the
// file dialogs) from folder into application, so that the toolkit speaks the program's
// language. Returns the installed translator, owned by application; null when folder holds
// no translation, and the toolkit keeps its English texts. The program's own texts never
// go through a translator, so these leave them exactly as they are.
QTranslator *InstallToolkitTranslation(QCoreApplication *application, const QString &folder);

// Places a top-level window in the middle of its screen's free area (without panels and
// docks). Called when the window is first shown; later the user's placing stands.
void CentreOnScreen(QWidget *window);

class TApplication : public QApplication
{
public:
    TApplication(int &argc, char **argv);
    ~TApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // The translation of Qt's own texts, or null when the system has none.
    QTranslator *toolkitTranslator() const { return m_toolkitTranslator; }

private:
    QTranslator *m_toolkitTranslator = nullptr;
};

} // namespace kalvix
