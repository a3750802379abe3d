#include "HelpWindow.h"

#include "TermsPage.h"

#include <QUrl>

namespace kalvix {

QString HelpSectionOfPage(int page)
{
    switch (page) {
    case 0:
        return QStringLiteral("calc");
    case 1:
        return QStringLiteral("calendar");
    case 2:
        return QStringLiteral("holidays");
    case 3:
        return QStringLiteral("service");
    case 4:
        return QString::fromLatin1(TermsPage::kHelpAnchor);
    default:
        return QStringLiteral("start");
    }
}

THelpWindow::THelpWindow(QWidget *parent)
    // A window of its own over the main window, with the usual frame: it can be resized,
    // maximised and moved aside.
    : QTextBrowser(parent)
{
    setWindowFlags(Qt::Window);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Справка"));
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setOpenExternalLinks(false);
    resize(640, 520);
    setSource(QUrl(QString::fromLatin1(kHelpSource)));
}

void THelpWindow::showSection(const QString &anchor)
{
    QUrl url(QString::fromLatin1(kHelpSource));
    url.setFragment(anchor);
    setSource(url);
    // Set again even when the same section is asked for twice: the reader may have
    // scrolled away from it.
    scrollToAnchor(anchor);
}

} // namespace kalvix
