// The frame of the main window: banner, bottom bar, notebook, menus, the start-up
// sequence, the settings file and the close.

#include "Form1.h"

#include "About.h"
#include "Application.h"
#include "CalcPage.h"
#include "CalendarPage.h"
#include "Cp1251Codec.h"
#include "Error.h"
#include "ErrorGuard.h"
#include "FolderThread.h"
#include "HelpWindow.h"
#include "HolidaysPage.h"
#include "Icons.h"
#include "IniFile.h"
#include "MessageBoxes.h"
#include "PopupMenu.h"
#include "ServicePage.h"
#include "ShortDate.h"
#include "TermsPage.h"
#include "WindowPlacement.h"
#include "WorkCalendar.h"
#include "__Date.h"
#include "zuCalend.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <mutex>
#include <optional>

namespace kalvix {

namespace {

const QString kSettingsSection = QStringLiteral("ANY");
// The calculation page's settings before any are read, and where the file lacks one.
constexpr int kDefaultMode = 0;
constexpr int kDefaultCondition = 1;
constexpr bool kDefaultWithoutHolidays = true;
const QString kBarText = QStringLiteral("Правая кнопка мыши - МЕНЮ.");
const QString kFolderNotAnsweringText
    = QStringLiteral("Папка данных не отвечает: изменения сохранятся позже.");

// The notebook: it tells of a change of page before its stack shows the new page (its tab
// bar's signal reaches this handler before the notebook's own), so that a page built on
// its first show is whole when it appears.
class PageNotebook : public QTabWidget
{
public:
    PageNotebook(QWidget *parent, std::function<void(int)> beforeShow)
        : QTabWidget(parent)
    {
        auto *bar = new QTabBar(this);
        connect(bar, &QTabBar::currentChanged, this, std::move(beforeShow));
        setTabBar(bar);
    }
};

QFrame *newBar(QWidget *parent, const QString &name, int height)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::Panel);
    bar->setFrameShadow(QFrame::Sunken);
    bar->setFixedHeight(height);
    return bar;
}

} // namespace

TForm1::TForm1(const QString &appDir, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , FAppDir(appDir)
{
    // Armed first, so that its 55 ms run while the window is built and first shown rather
    // than after; the sequence still waits for the first activation (startUpTick).
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(55);
    connect(Timer1, &QTimer::timeout, this, Guarded(this, &TForm1::startUpTick));
    Timer1->start();
    FActivationWait = new QTimer(this);
    FActivationWait->setSingleShot(true);
    FActivationWait->setInterval(kActivationWaitMs);
    connect(FActivationWait, &QTimer::timeout, this, Guarded(this, &TForm1::runDueStartUp));

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Работа с датами (Отдел кадров)"));
    // The system's own face at 8 points: asking for a face the system lacks costs a
    // fallback search at every start and gains nothing.
    QFont smallFont = font();
    smallFont.setPointSize(8);
    setFont(smallFont);
    // Never smaller than the classic size, where every control stands as it always has; a
    // long protocol or a calendar may be given more room, and the user's size and place are
    // kept for the next start (TPlacementKeeper).
    setMinimumSize(kDesignWidth, kDesignHeight);
    resize(kStartWidth, kStartHeight);

    createFrame();
    createPages();
    createMenus();
    // Sees every key of the program first, for the rules of the Enter item (eventFilter).
    qApp->installEventFilter(this);
    FormCreate();
    // Where the user left it; a window placed so is not centred when first shown.
    FPlacementKeeper = new TPlacementKeeper(this);
    FPlaced = FPlacementKeeper->placed();
}

TForm1::~TForm1()
{
    // The calendar saves when it is destroyed after this, and a failed save shows its box
    // with an event loop of its own: no change of the folder may call into the window by
    // then.
    FFollowing = false;
    delete FYearFileWatcher;
    delete FFollowTimer;
}

void TForm1::createFrame()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QFrame *top = newBar(this, QStringLiteral("Panel1"), 25);
    Label20 = new QLabel(top);
    Label20->setObjectName(QStringLiteral("Label20"));
    Label20->move(8, 4);
    Label20->setMinimumWidth(540);
    layout->addWidget(top);

    TN1 = new PageNotebook(this, [this](int index) { RunGuarded([&] { BuildPage(index); }); });
    TN1->setObjectName(QStringLiteral("TN1"));
    FCalcPage = new CalcPage;
    FCalendarPage = new CalendarPage;
    FHolidaysPage = new HolidaysPage;
    FServicePage = new ServicePage;
    FTermsPage = new TermsPage([this]() -> const DayKindSource & { return termsCalendar(); });
    TN1->addTab(FCalcPage, QStringLiteral("Вычисления"));
    TN1->addTab(FCalendarPage, QStringLiteral("Календарь"));
    TN1->addTab(FHolidaysPage, QStringLiteral("Праздники"));
    TN1->addTab(FServicePage, QStringLiteral("Стаж"));
    TN1->addTab(FTermsPage, QStringLiteral("Сроки"));
    connect(TN1, &QTabWidget::currentChanged, this, [this](int index) {
        RunGuarded([&] {
            bool allow = true;
            TN1Change(index, allow);
        });
    });
    layout->addWidget(TN1, 1);

    QFrame *bottom = newBar(this, QStringLiteral("Panel2"), 33);
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 3, 4, 3);
    BitBtn2 = new QPushButton(
        ButtonIcon(ButtonPicture::Exit), QStringLiteral("Выйти из программы"), bottom);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Выход из программы"));
    BitBtn2->setFixedSize(177, 25);
    Label10 = new QLabel(kBarText, bottom);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setAlignment(Qt::AlignCenter);
    BitBtn1 = new QPushButton(ButtonIcon(ButtonPicture::About), QString(), bottom);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedSize(27, 25);
    // The Tab key skips the two bottom buttons; the mouse still reaches them.
    BitBtn2->setFocusPolicy(Qt::ClickFocus);
    BitBtn1->setFocusPolicy(Qt::ClickFocus);
    bottomLayout->addWidget(BitBtn2);
    bottomLayout->addWidget(Label10, 1);
    bottomLayout->addWidget(BitBtn1);
    layout->addWidget(bottom);

    connect(BitBtn2, &QPushButton::clicked, this, Guarded(this, &TForm1::BitBtn2Click));
    connect(BitBtn1, &QPushButton::clicked, this, Guarded(this, &TForm1::BitBtn1Click));
}

void TForm1::createPages()
{
    // The page shown at start is built at once; the others when the notebook first shows
    // them (PageNotebook).
    FCalcPage->build();
    FCalcPage->setHolidayCalendar(
        [this]() -> zuCalendar & { return FHolidaysPage->HolidayCalendar(); });
    connect(FCalcPage, &CalcPage::bannerDue, this, &TForm1::ShowTodayBanner);
    // A count that passed years without holidays says so until the next count.
    connect(FCalcPage, &CalcPage::calendarNoteChanged, this, [this](const QString &note) {
        FBarNote = note;
        showBarText();
    });
    // While the data folder does not answer the bar says so over its note, which comes back
    // once the folder answers.
    connect(&FolderThread::instance(), &FolderThread::answeringChanged, this, &TForm1::showBarText);
    showBarText();
    connect(FHolidaysPage, &HolidaysPage::pageWanted, this, [this] { ShowPage(2); });
    connect(FCalendarPage, &CalendarPage::fieldDateChosen, FCalcPage, &CalcPage::setDateFieldText);
    connect(FCalendarPage, &CalendarPage::fieldDateWanted, this, [this](int field) {
        FCalendarPage->ShowFieldOnCalendar(FCalcPage->DateFieldText(field), field);
    });
    connect(FHolidaysPage, &HolidaysPage::fieldDateChosen, FCalcPage, &CalcPage::setDateFieldText);
    connect(FServicePage, &ServicePage::pageWanted, this, [this] { ShowPage(3); });
    // The date fields of "Сроки" take the program's today and the calendar page's date, as
    // those of "Вычисления" do.
    FTermsPage->Today = [] { return Today(); };
    FTermsPage->CalendarDate = [this] { return FCalendarPage->selectedDate(); };
}

void TForm1::showBarText()
{
    if (!FolderThread::instance().isAnswering())
        Label10->setText(kFolderNotAnsweringText);
    else
        Label10->setText(FBarNote.isEmpty() ? kBarText : FBarNote);
}

void TForm1::BuildPage(int index)
{
    if (auto *page = dynamic_cast<NotebookPage *>(TN1->widget(index)))
        page->build();
    else if (auto *terms = dynamic_cast<TermsPage *>(TN1->widget(index)))
        terms->ensureBuilt();
}

const DayKindSource &TForm1::termsCalendar()
{
    // Before its page is built the holiday calendar holds no month, and building it only to
    // answer would cost the start of a page not shown: the data folder's year files serve.
    if (FHolidaysPage->isBuilt()) {
        const zuCalendar &calendar = FHolidaysPage->HolidayCalendar();
        FTermsCalendar
            = std::make_unique<WorkCalendar>(calendar.YearFileReader(), calendar.HeldMonth());
    } else {
        FTermsCalendar = std::make_unique<WorkCalendar>(HolidayYearReader(FAppDir, QString()));
    }
    return *FTermsCalendar;
}

void TForm1::setRecoveryFolder(const QString &folder)
{
    FServicePage->setRecoveryFolder(folder);
    FHolidaysPage->setRecoveryFolder(folder);
}

void TForm1::createMenus()
{
    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addItem(
        QStringLiteral("N1"), QStringLiteral("Расчет"), Qt::Key_F3, { this }, Qt::WindowShortcut);
    N6 = PopupMenu1->addItem(
        QStringLiteral("N6"), QStringLiteral("Ввод"), Qt::Key_Return, { this }, Qt::WindowShortcut);
    N6->setShortcuts({ QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return) });
    PopupMenu1->setItemVisible(N6, false);
    N6->setEnabled(false);
    connect(N1, &QAction::triggered, FCalcPage, Guarded(FCalcPage, &CalcPage::BitBtn3Click));
    connect(
        N6, &QAction::triggered, FServicePage, Guarded(FServicePage, &ServicePage::BitBtn8Click));
    createProtocolActions();
    // Last, on every page. Its caption names its key already, so the menu shows no second.
    PopupMenu1->addSeparatorItem(QStringLiteral("NHelpSeparator"));
    NHelp = PopupMenu1->addItem(QStringLiteral("NHelp"), QStringLiteral("Справка (F1)"), Qt::Key_F1,
        { this }, Qt::WindowShortcut);
    NHelp->setShortcutVisibleInContextMenu(false);
    connect(NHelp, &QAction::triggered, this, Guarded(this, &TForm1::NHelpClick));
}

void TForm1::createProtocolActions()
{
    // Window shortcuts, enabled only while the page is shown (showProtocolActions).
    const QList<QWidget *> window = { this };
    const auto inWindow = Qt::WindowShortcut;
    NSaveProtocol = PopupMenu1->addItem(QStringLiteral("NSaveProtocol"),
        QStringLiteral("Сохранить протокол…"), QKeySequence(Qt::CTRL | Qt::Key_S), window,
        inWindow);
    NOpenProtocol = PopupMenu1->addItem(QStringLiteral("NOpenProtocol"),
        QStringLiteral("Открыть протокол…"), QKeySequence(Qt::CTRL | Qt::Key_O), window, inWindow);
    NPrintProtocol = PopupMenu1->addItem(QStringLiteral("NPrintProtocol"),
        QStringLiteral("Печать протокола…"), QKeySequence(Qt::CTRL | Qt::Key_P), window, inWindow);
    NExportPdf = PopupMenu1->addItem(QStringLiteral("NExportPdf"),
        QStringLiteral("Сохранить протокол в PDF…"), QKeySequence(), window, inWindow);
    NCheckOverlaps = PopupMenu1->addItem(QStringLiteral("NCheckOverlaps"),
        QStringLiteral("Проверить пересечения периодов"), QKeySequence(), window, inWindow);
    ServicePage *page = FServicePage;
    connect(
        NSaveProtocol, &QAction::triggered, page, Guarded(page, &ServicePage::NSaveProtocolClick));
    connect(
        NOpenProtocol, &QAction::triggered, page, Guarded(page, &ServicePage::NOpenProtocolClick));
    connect(NPrintProtocol, &QAction::triggered, page,
        Guarded(page, &ServicePage::NPrintProtocolClick));
    connect(NExportPdf, &QAction::triggered, page, Guarded(page, &ServicePage::NExportPdfClick));
    connect(NCheckOverlaps, &QAction::triggered, page,
        Guarded(page, &ServicePage::NCheckOverlapsClick));
    page->setProtocolActions(
        { NSaveProtocol, NOpenProtocol, NPrintProtocol, NExportPdf, NCheckOverlaps });
    showProtocolActions(false);
}

void TForm1::showProtocolActions(bool shown)
{
    for (QAction *action :
        { NSaveProtocol, NOpenProtocol, NPrintProtocol, NExportPdf, NCheckOverlaps }) {
        PopupMenu1->setItemVisible(action, shown);
        action->setEnabled(shown);
    }
}

void TForm1::FormCreate()
{
    if (FAppDir.isEmpty())
        FAppDir = QCoreApplication::applicationDirPath();
    if (!FAppDir.endsWith(QLatin1Char('/')) && !FAppDir.endsWith(QDir::separator()))
        FAppDir += QLatin1Char('/');

    FHolidaysPage->setDataFolder(FAppDir);

    // The spin edits' guard and the protocol's head and numbering are the pages' own start
    // state: the "Праздники" and "Стаж" pages begin with them when they are built, and each
    // page sets its spin edits' height as it builds them.
    FHolidaysPage->setSpinEditsActive(false);
    ShowPage(0);
    FCalcPage->ShowStartFields(ShortDateText(Today()));
    TN1->setFocus();
    // Timer1 is running already: the constructor armed it before building the controls.
}

bool TForm1::event(QEvent *event)
{
    // Placed before the window is mapped, so it never shows up elsewhere first.
    if (event->type() == QEvent::Show && !FPlaced) {
        FPlaced = true;
        CentreOnScreen(this);
    }
    // The window's first activation computes once with the design defaults; later
    // activations (coming back from a box or another program) do nothing.
    if (event->type() == QEvent::WindowActivate && !FActivated) {
        FActivated = true;
        const bool handled = QWidget::event(event);
        RunGuarded([this] { FCalcPage->BitBtn3Click(); });
        // A tick that came before the window was up runs now, after that calculation.
        RunGuarded([this] { runDueStartUp(); });
        return handled;
    }
    // Coming back to the window, the clerk sees what the others saved meanwhile.
    if (event->type() == QEvent::WindowActivate) {
        const bool handled = QWidget::event(event);
        RunGuarded([this] { FollowYearFile(); });
        return handled;
    }
    return QWidget::event(event);
}

void TForm1::startUpTick()
{
    // The start-up sequence follows the first activation's calculation, or runs inside it
    // (that calculation lets pending messages run once). A tick due before the window is
    // up waits for the activation, but not for ever: where no activation comes (no window
    // manager, or one that keeps the focus where the user is) the sequence runs after a
    // short wait all the same, as it did when the tick always came after the window.
    if (!FActivated) {
        FStartUpDue = true;
        FActivationWait->start();
        return;
    }
    Timer1Timer();
}

void TForm1::runDueStartUp()
{
    if (!FStartUpDue)
        return;
    FStartUpDue = false;
    FActivationWait->stop();
    Timer1Timer();
}

void TForm1::Timer1Timer()
{
    Timer1->stop();
    ShowTodayBanner();
    FHolidaysPage->setSpinEditsActive(false);
    ShowPage(2);
    FCalendarPage->setSelectedDate(Today());
    FCalcPage->setMode(1);
    FCalcPage->setMode(0);
    // A step that fails (a year file that cannot be read) is reported where it happens and
    // the start-up goes on: stopping would leave the settings unread (the next close would
    // write the defaults over them) and the spin edits dead for the whole session.
    // From here on every year file lies beside the program; the lines read while the
    // calendar was being created, before the directory was set, are dropped by this load.
    RunGuarded([this] {
        zuCalendar &calendar = FHolidaysPage->HolidayCalendar();
        calendar.setHolidayNameDirDays(FAppDir);
        calendar.LoadHolidays();
    });
    RunGuarded([this] { FHolidaysPage->HolidayCalendar().setShownDate(Today()); });
    RunGuarded([this] { LoadSettings(); });
    FHolidaysPage->ShowHolidayMonth();
    FHolidaysPage->ShowCalendarDateInSpinEdits();
    // The spin edits are 28 pixels high from their pages' build on.
    ShowPage(0);
    RunGuarded([this] { FCalcPage->RunCalculation(); });
    FHolidaysPage->setSpinEditsActive(true);
    watchYearFiles();
    FFollowing = true;
    FStartUpFinished = true;
    emit startUpFinished();
    // After the start-up, so that the page is in its start state when the box asks.
    RunGuarded([this] { FServicePage->OfferRecoveredProtocol(); });
    RunGuarded([this] { FHolidaysPage->OfferRecoveredMarks(); });
}

void TForm1::watchYearFiles()
{
    FYearFileWatcher = new QFileSystemWatcher(this);
    FFollowTimer = new QTimer(this);
    FFollowTimer->setSingleShot(true);
    FFollowTimer->setInterval(100);
    connect(FYearFileWatcher, &QFileSystemWatcher::directoryChanged, FFollowTimer,
        qOverload<>(&QTimer::start));
    connect(FFollowTimer, &QTimer::timeout, this, Guarded(this, &TForm1::FollowYearFile));
    // Watching looks the folder up, and on a share that does not answer that would wait with
    // it: the folder is looked at on its own thread first, and watched once it has answered.
    const QString folder = FAppDir;
    FolderThread::instance().run([folder] { static_cast<void>(QFileInfo(folder).isDir()); },
        [this, folder] {
            if (FYearFileWatcher)
                FYearFileWatcher->addPath(folder);
        },
        &FFolderJobs, FolderThread::kPatience);
}

void TForm1::ShowTodayBanner()
{
    const QDate today = Today();
    Label20->setText(QStringLiteral("Сегодня : ") + ShortDateText(today) + QStringLiteral(" -> ")
        + QStringFromCp1251(WeekDayName(true, static_cast<std::uint16_t>(today.day()),
            static_cast<std::uint16_t>(today.month()), static_cast<std::uint16_t>(today.year()))));
}

void TForm1::ShowPage(int index)
{
    if (TN1->currentIndex() == index) {
        bool allow = true;
        TN1Change(index, allow);
    } else {
        TN1->setCurrentIndex(index); // runs TN1Change through currentChanged
    }
}

void TForm1::NHelpClick()
{
    if (!FHelpWindow)
        FHelpWindow = new THelpWindow(this);
    FHelpWindow->showSection(HelpSectionOfPage(TN1->currentIndex()));
    FHelpWindow->show();
    FHelpWindow->raise();
    FHelpWindow->activateWindow();
}

void TForm1::TN1Change(int NewTab, bool &AllowChange)
{
    PopupMenu1->setItemVisible(N1, true);
    PopupMenu1->setItemVisible(N6, false);
    N6->setEnabled(false);
    if (NewTab != 0)
        PopupMenu1->setItemVisible(N1, false); // F3 stays enabled on every page
    if (NewTab == 3) {
        PopupMenu1->setItemVisible(N6, true);
        N6->setEnabled(true);
    }
    showProtocolActions(NewTab == 3);
    if (NewTab == 2)
        FollowYearFile();
    AllowChange = true;
}

void TForm1::FollowYearFile()
{
    if (FFollowing)
        FHolidaysPage->FollowYearFile();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Enter belongs to the window's "Ввод" item. While it is enabled, the memo must not
    // claim the key for a new line: its shortcut override is left unaccepted. While it is
    // disabled, Qt would hand the key to the focused control; the item takes it and does
    // nothing. Keys of other windows (message boxes, the about box) are not touched.
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    auto *widget = qobject_cast<QWidget *>(watched);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && widget && widget->window() == this) {
        if (type == QEvent::ShortcutOverride && N6->isEnabled())
            return true;
        if (type == QEvent::KeyPress && !N6->isEnabled())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    if (!PopupMenu1->actions().isEmpty())
        PopupMenu1->popup(event->globalPos());
}

void TForm1::LoadSettings()
{
    FCalcPage->setMode(kDefaultMode);
    FCalcPage->setCondition(kDefaultCondition);
    FCalcPage->setWithoutHolidays(kDefaultWithoutHolidays);
    // Read on the data folder's thread: a share that does not answer in time leaves the
    // defaults on the page for now, and the settings are put in when they come.
    const QString path = FAppDir + QStringLiteral("Kalvix.ini");
    auto read = std::make_shared<std::optional<TIniFile>>();
    FSettingsLate = false;
    const bool inTime
        = FolderThread::instance().run([path, read] { read->emplace(path, Links::Refuse); },
            [this, read] {
                if (FSettingsLate && *read)
                    RunGuarded([&] { applyLateSettings(**read); });
            },
            &FFolderJobs, FolderThread::kPatience);
    if (!inTime) {
        // The page shows the defaults, not the clerk's settings: said at once.
        FSettingsLate = true;
        FolderThread::instance().tellNotAnswering();
        return;
    }
    if (!*read)
        throw Error(("Cannot open file " + QDir::toNativeSeparators(path)).toStdString());
    applySettings(**read);
}

void TForm1::applySettings(const TIniFile &ini)
{
    // A settings file that is there but cannot be read (no regular file, too large, a link
    // that may point anywhere) keeps the defaults, and the close leaves it alone rather than
    // replace it with them.
    if (ini.readRefusedAsLink())
        throw Error(LinkRefusedMessage(ini.path()).toStdString());
    if (ini.readRefused())
        throw Error(("Cannot open file " + QDir::toNativeSeparators(ini.path())).toStdString());
    FSettingsRead = true;
    FCalcPage->setMode(ini.ReadInteger(kSettingsSection, QStringLiteral("Mode"), kDefaultMode));
    FCalcPage->setCondition(
        ini.ReadInteger(kSettingsSection, QStringLiteral("Condition"), kDefaultCondition));
    FCalcPage->setWithoutHolidays(
        ini.ReadBool(kSettingsSection, QStringLiteral("WithoutHoliday"), kDefaultWithoutHolidays));
}

void TForm1::applyLateSettings(const TIniFile &ini)
{
    FSettingsLate = false;
    // A choice the user made meanwhile wins over the file's; the close then writes what
    // the page shows, as after any start. A file that cannot be read is said as at a start
    // that read it in time, and left alone by the close.
    const bool untouched = FCalcPage->Mode() == kDefaultMode
        && FCalcPage->Condition() == kDefaultCondition
        && FCalcPage->WithoutHolidays() == kDefaultWithoutHolidays;
    if (!untouched && !ini.readRefused()) {
        FSettingsRead = true;
        return;
    }
    applySettings(ini);
    // The result shown was counted with the defaults.
    FCalcPage->RunCalculation();
}

void TForm1::SaveSettings()
{
    if (!FSettingsRead)
        return;
    const QString path = FAppDir + QStringLiteral("Kalvix.ini");
    const std::vector<std::pair<QString, QString>> values
        = { { QStringLiteral("Mode"), QString::number(FCalcPage->Mode()) },
              { QStringLiteral("Condition"), QString::number(FCalcPage->Condition()) },
              { QStringLiteral("WithoutHoliday"),
                  FCalcPage->WithoutHolidays() ? QStringLiteral("1") : QStringLiteral("0") } };
    // Written on the data folder's thread and waited for a short while: a close on a share
    // that does not answer is not held up by it. The write goes on there, replacing the file
    // whole or not at all, and ends before the program does if the share answers within the
    // folder thread's last wait; no window is left by then to show what went wrong, so the
    // terminal is told. Three choices of a page are not worth holding the close for.
    // Whichever of the job and the close comes second says a failure: the job when it
    // ends after the close stopped waiting, the close when the job ended first.
    struct Write
    {
        std::mutex mutex;
        std::exception_ptr failure;
        bool late = false;
        void tellFailure() const
        {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception &error) {
                qWarning("%s", error.what());
            } catch (...) {
            }
        }
    };
    auto write = std::make_shared<Write>();
    const bool inTime = FolderThread::instance().run(
        [path, values, write] {
            try {
                const TIniFile ini(path, Links::Refuse);
                ini.WriteValues(kSettingsSection, values);
            } catch (...) {
                const std::lock_guard<std::mutex> lock(write->mutex);
                write->failure = std::current_exception();
                if (write->late)
                    write->tellFailure();
            }
        },
        [] {}, QCoreApplication::instance(), FolderThread::kPatience);
    if (!inTime) {
        qWarning("the data folder does not answer: the settings (%s) are written when it does",
            qUtf8Printable(QDir::toNativeSeparators(path)));
        const std::lock_guard<std::mutex> lock(write->mutex);
        write->late = true;
        if (write->failure)
            write->tellFailure();
        return;
    }
    if (write->failure)
        std::rethrow_exception(write->failure);
}

void TForm1::FormCloseQuery(bool &CanClose)
{
    CanClose = true;
    SaveSettings();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A changed protocol is asked about first; Cancel, or a save that did not happen,
    // keeps the window open before anything else of the close has run.
    bool protocolMayClose = false;
    RunGuarded([&] { protocolMayClose = FServicePage->ProtocolMayClose(); });
    if (!protocolMayClose) {
        event->ignore();
        return;
    }
    // A save that fails is shown, and the close goes on: a window that cannot be closed
    // where nothing can be written would keep the user from quitting at all.
    bool canClose = false;
    RunGuarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
    if (canClose) {
        RunGuarded([this] { FPlacementKeeper->keep(); });
        // The shown month's marks, within a bounded wait for the data folder; what it does
        // not take in that time is kept for the next start.
        RunGuarded([this] { FHolidaysPage->SaveMarksAtClose(); });
    }
}

void TForm1::BitBtn2Click()
{
    close();
}

void TForm1::BitBtn1Click()
{
    if (!FAboutBox && FMakeAboutBox)
        FAboutBox = FMakeAboutBox();
    if (FAboutBox) {
        FAboutBox->setDataFolder(FAppDir);
        FAboutBox->exec();
    }
}

} // namespace kalvix
