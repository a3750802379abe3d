#include "Application.h"

#include "ErrorGuard.h"
#include "GroupFrameStyle.h"
#include "Icons.h"
#include "MessageBoxes.h"
#include "__Date.h"
#include "zuCalend.h"

#include <QDate>
#include <QLibraryInfo>
#include <QScreen>
#include <QStyle>
#include <QThreadPool>
#include <QTranslator>

#include <algorithm>
#include <exception>

namespace kalvix {

QTranslator *InstallToolkitTranslation(QCoreApplication *application, const QString &folder)
{
    // Russian whatever the system's language: the whole interface is Russian.
    auto *translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_ru"), folder)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
        window->frameGeometry().size(), screen->availableGeometry())
                     .topLeft());
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kalvix"));
    // Qt's raster painting hands larger fills to the global thread pool, which starts up to
    // one thread for each core, and each keeps its stack and its own heap arena while it
    // waits. The program's one small window needs no more than one helper.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The desktop file of the same id gives the window its menu entry's name and icon.
    setDesktopFileName(QStringLiteral("ru.kalvix.Kalvix"));
    m_toolkitTranslator
        = InstallToolkitTranslation(this, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    setWindowIcon(ProgramIcon());
    // Fusion's group box frame is a picture, whose reading loads every image plugin; the
    // same frame drawn with lines keeps them out of the start. Other styles (Windows' own,
    // a desktop's) draw their frames themselves and stay as they are.
    if (style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        setStyle(new GroupFrameStyle(style()));
    // Two-digit years are read in the hundred years that end 19 years from now, so that a
    // clerk's recent dates and those of the coming years keep their century.
    SetTwoDigitYearWindowEnd(TwoDigitYearWindowEndFor(
        static_cast<std::uint16_t>(std::clamp(QDate::currentDate().year(), 1, 65535 - 19))));
    // The holiday calendar saves the shown month when the window is destroyed, after the
    // event loop has ended; a failure there is still shown, as any other error is.
    zuCalendar::setDestructorErrorHandler([](const std::exception &error) {
        ShowErrorBox(nullptr, QString::fromUtf8(error.what()));
    });
    // Every handler Qt calls runs inside the guard, which hands its errors here.
    SetErrorReporter([this](const std::string &message) {
        ShowErrorBox(activeWindow(), QString::fromUtf8(message));
    });
}

TApplication::~TApplication()
{
    SetErrorReporter({});
}

// The last resort only: the handlers guard themselves (ErrorGuard.h), since Qt does not
// promise to survive an exception through its own frames.
bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowErrorBox(activeWindow(), QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(activeWindow(), QStringLiteral("Unknown error"));
    }
    return false;
}

} // namespace kalvix
