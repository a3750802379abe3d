#pragma once

// The main window of Kalvix: its frame (banner, bottom bar, the notebook of five pages),
// the window's menu, the start-up sequence, the settings file and the close.
//
// Each page is a class of its own in pages/ (CalcPage "Вычисления", CalendarPage
// "Календарь", HolidaysPage "Праздники", ServicePage "Стаж", TermsPage "Сроки") that owns
// its controls and handlers. A page that acts on another (a date carried into "Дата1" or "Дата2")
// says so by a signal, which the window connects here. A page makes its controls when it is first
// shown, the "Вычисления" page at once; the holiday calendar also when a calculation
// needs it.

#include "Today.h"

#include <QDate>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kalvix {

class CalcPage;
class CalendarPage;
class DayKindSource;
class HolidaysPage;
class ServicePage;
class TermsPage;
class TIniFile;
class WorkCalendar;
class TAboutBox;
class THelpWindow;
class TPlacementKeeper;
class TPopupMenu;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // appDir: the directory that holds the settings and holiday files, ending in a
    // separator; empty means the program's own directory.
    explicit TForm1(const QString &appDir = QString(), QWidget *parent = nullptr);
    ~TForm1() override;

    // The about box is created after the main window, as the program entry does: made by
    // makeAboutBox when it is first shown, so that a start builds no box that most runs
    // never open, and kept for the next time.
    void setAboutBoxMaker(std::function<TAboutBox *()> makeAboutBox)
    {
        FMakeAboutBox = std::move(makeAboutBox);
    }

    const QString &AppDir() const { return FAppDir; }

    void FormCreate();
    void Timer1Timer();
    void FormCloseQuery(bool &CanClose);
    void BitBtn1Click();
    void BitBtn2Click();
    void TN1Change(int NewTab, bool &AllowChange);
    void LoadSettings();
    void SaveSettings();
    void ShowTodayBanner();
    // Shows a page of the notebook; TN1Change runs first, also for the page already shown.
    void ShowPage(int index);
    // F1 and "Справка (F1)": the help window at the shown page's section, opened when it
    // is not open yet.
    void NHelpClick();
    // Shows what other copies of the program saved into the shown month of the holiday
    // calendar. Runs when the year files' folder changes, when the window is activated and
    // when the "Праздники" page is shown, from the end of the start-up on.
    void FollowYearFile();

    // The start-up sequence has run to its end: the window is in its working state.
    bool isStartUpFinished() const { return FStartUpFinished; }

    // The pages, in the notebook's order. A page's controls exist once it has been shown
    // (BuildPage makes them without showing it).
    CalcPage &calcPage() const { return *FCalcPage; }
    CalendarPage &calendarPage() const { return *FCalendarPage; }
    HolidaysPage &holidaysPage() const { return *FHolidaysPage; }
    ServicePage &servicePage() const { return *FServicePage; }
    TermsPage &termsPage() const { return *FTermsPage; }
    void BuildPage(int index);

    // The user's own folder of recovery files of the "Стаж" page and of the holiday marks a
    // close could not save.
    void setRecoveryFolder(const QString &folder);

    // Today, as the program sees it; tests may fix it.
    static QDate Today() { return ProgramToday(); }
    static void SetTodayForTesting(const QDate &date) { SetProgramTodayForTesting(date); }

signals:
    // The start-up sequence has run to its end: the window is in its working state.
    void startUpFinished();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void createFrame();
    void createPages();
    void createMenus();
    void createProtocolActions();
    void showProtocolActions(bool shown);
    // Timer1's tick: the start-up sequence, once the window has had its first activation.
    void startUpTick();
    // The sequence of a tick that came before the first activation, if it is still due.
    void runDueStartUp();
    // The bottom bar: the calculation's note, or that the data folder does not answer.
    void showBarText();
    // The settings as read, applied to the calculation page (LoadSettings).
    void applySettings(const TIniFile &ini);
    // Settings that came after the start-up had gone on without them.
    void applyLateSettings(const TIniFile &ini);
    // Other copies' saves are followed where the system tells of the folder's changes.
    void watchYearFiles();
    // The work calendar the "Сроки" page answers from, made anew for each answer: the year
    // files as they are now, and the shown month of "Праздники" as that page holds it.
    const DayKindSource &termsCalendar();

    CalcPage *FCalcPage = nullptr;
    CalendarPage *FCalendarPage = nullptr;
    HolidaysPage *FHolidaysPage = nullptr;
    ServicePage *FServicePage = nullptr;
    TermsPage *FTermsPage = nullptr;
    std::unique_ptr<WorkCalendar> FTermsCalendar;

    QLabel *Label20 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QTabWidget *TN1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *N6 = nullptr;
    QAction *NHelp = nullptr;
    // The "Стаж" page's protocol actions, in PopupMenu1 while that page is shown.
    QAction *NSaveProtocol = nullptr;
    QAction *NOpenProtocol = nullptr;
    QAction *NPrintProtocol = nullptr;
    QAction *NExportPdf = nullptr;
    QAction *NCheckOverlaps = nullptr;
    QTimer *Timer1 = nullptr;

    TAboutBox *FAboutBox = nullptr;
    std::function<TAboutBox *()> FMakeAboutBox;
    // The open help window; it deletes itself when closed.
    QPointer<THelpWindow> FHelpWindow;
    QString FAppDir;
    // Only settings that were read are written at the close: a close before the start-up
    // read them (a signal at start) or after a failed read would put the defaults in
    // place of the user's settings.
    bool FSettingsRead = false;
    // The settings' read was late: the start-up went on with the defaults.
    bool FSettingsLate = false;
    // The calculation's note for the bottom bar, shown while the data folder answers.
    QString FBarNote;
    bool FStartUpFinished = false;
    bool FActivated = false;
    // Timer1 ticked before the first activation: the sequence runs right after it, or when
    // FActivationWait ends without one.
    bool FStartUpDue = false;
    QTimer *FActivationWait = nullptr;
    bool FPlaced = false;
    // The window's place and size, kept for the user from one start to the next.
    TPlacementKeeper *FPlacementKeeper = nullptr;
    // Other copies on a shared folder: the folder is watched where the system tells of
    // changes (a network share often does not), and a change is followed once its burst of
    // signals is over.
    QPointer<QFileSystemWatcher> FYearFileWatcher;
    QPointer<QTimer> FFollowTimer;
    // The context of the data folder's late answers to the window: gone before the pages
    // (the calendar saves when it is destroyed, with a box of its own on a failure), so that
    // no late answer reaches a window half destroyed.
    QObject FFolderJobs;
    bool FFollowing = false;
};

// How long a start-up tick that came before the window's first activation waits for it.
inline constexpr int kActivationWaitMs = 250;

// The main window's smallest size: the classic one, where every control stands as it
// always has.
inline constexpr int kDesignWidth = 575;
inline constexpr int kDesignHeight = 337;
// Its size at a first start (or when the size kept for the user does not fit the screen): a
// little taller than the classic one, so that the "Стаж" page shows five lines of its
// protocol under the entry, beside the figures of its result.
inline constexpr int kStartWidth = kDesignWidth;
inline constexpr int kStartHeight = 368;

} // namespace kalvix
