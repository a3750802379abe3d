// The frame of the main window: banner, bottom bar, notebook, menus, the start-up
// sequence, the settings file and the close.

#include "Form1.h"

#include "About.h"
#include "Application.h"
#include "Cp1251Codec.h"
#include "Error.h"
#include "ErrorGuard.h"
#include "HelpWindow.h"
#include "Icons.h"
#include "IniFile.h"
#include "MessageBoxes.h"
#include "PopupMenu.h"
#include "RadioGroup.h"
#include "ShortDate.h"
#include "SpinEdit.h"
#include "__Date.h"
#include "zuCalend.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kalvix {

namespace {

std::optional<QDate> g_todayForTesting;

const QString kSettingsSection = QStringLiteral("ANY");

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

QDate TForm1::Today()
{
    return g_todayForTesting.value_or(QDate::currentDate());
}

void TForm1::SetTodayForTesting(const QDate &date)
{
    g_todayForTesting = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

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
    // Opens at the classic size, where every control stands as it always has; a long
    // protocol or a calendar may be given more room, never less. The size is not kept.
    setMinimumSize(kDesignWidth, kDesignHeight);
    resize(kDesignWidth, kDesignHeight);

    createFrame();
    createMenus();
    // Sees every key of the program first, for the rules of the Enter item (eventFilter).
    qApp->installEventFilter(this);
    FormCreate();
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

QWidget *TForm1::createFrame()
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

    TN1 = new QTabWidget(this);
    TN1->setObjectName(QStringLiteral("TN1"));
    TN1->addTab(createCalcPage(), QStringLiteral("Вычисления"));
    TN1->addTab(createCalendarPage(), QStringLiteral("Календарь"));
    TN1->addTab(createHolidaysPage(), QStringLiteral("Праздники"));
    TN1->addTab(createServicePage(), QStringLiteral("Стаж"));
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
    Label10 = new QLabel(QStringLiteral("Правая кнопка мыши - МЕНЮ."), bottom);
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
    return this;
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
    connect(N1, &QAction::triggered, this, Guarded(this, &TForm1::BitBtn3Click));
    connect(N6, &QAction::triggered, this, Guarded(this, &TForm1::BitBtn8Click));
    createProtocolActions();
    // Last, on every page. Its caption names its key already, so the menu shows no second.
    PopupMenu1->addSeparatorItem(QStringLiteral("NHelpSeparator"));
    NHelp = PopupMenu1->addItem(QStringLiteral("NHelp"), QStringLiteral("Справка (F1)"), Qt::Key_F1,
        { this }, Qt::WindowShortcut);
    NHelp->setShortcutVisibleInContextMenu(false);
    connect(NHelp, &QAction::triggered, this, Guarded(this, &TForm1::NHelpClick));

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N121 = PopupMenu2->addItem(QStringLiteral("N121"), QStringLiteral("\"Дата1\" <=> \"Дата2\""),
        Qt::Key_F5, { Edit1, Edit2 }, Qt::WidgetWithChildrenShortcut);
    connect(N121, &QAction::triggered, this, Guarded(this, &TForm1::N121Click));
    for (QLineEdit *edit : { Edit1, Edit2 }) {
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this, [this, edit](const QPoint &pos) {
            RunGuarded([&] { PopupMenu2->popup(edit->mapToGlobal(pos)); });
        });
    }

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    const QList<QWidget *> calendar = { zuCalendar1 };
    const auto inCalendar = Qt::WidgetWithChildrenShortcut;
    N2 = PopupMenu3->addItem(
        QStringLiteral("N2"), QStringLiteral("Праздник"), Qt::Key_F7, calendar, inCalendar);
    N3 = PopupMenu3->addItem(
        QStringLiteral("N3"), QStringLiteral("Не праздник"), Qt::Key_F8, calendar, inCalendar);
    N4 = PopupMenu3->addSeparatorItem(QStringLiteral("N4"));
    N5 = PopupMenu3->addItem(QStringLiteral("N5"), QStringLiteral("Перейти на \"Сегодня\""),
        Qt::Key_F2, calendar, inCalendar);
    N7 = PopupMenu3->addSeparatorItem(QStringLiteral("N7"));
    N8 = PopupMenu3->addItem(QStringLiteral("N8"),
        QStringLiteral("\"Создать\" Праздники по умолчанию за текущий Год"), QKeySequence(),
        calendar, inCalendar);
    PopupMenu3->setItemVisible(N8, false);
    // The production calendar's items follow the hidden N8, so N7 separates them.
    NFillYear = PopupMenu3->addItem(QStringLiteral("NFillYear"),
        QStringLiteral("Заполнить год по производственному календарю"), QKeySequence(), calendar,
        inCalendar);
    NImportCalendar = PopupMenu3->addItem(QStringLiteral("NImportCalendar"),
        QStringLiteral("Загрузить производственный календарь из файла…"), QKeySequence(), calendar,
        inCalendar);
    NYearReport = PopupMenu3->addItem(QStringLiteral("NYearReport"),
        QStringLiteral("Производственный календарь на год…"), QKeySequence(), calendar, inCalendar);
    PopupMenu3->addSeparatorItem(QStringLiteral("NDataFolderSeparator"));
    NDataFolder = PopupMenu3->addItem(QStringLiteral("NDataFolder"),
        QStringLiteral("Папка данных…"), QKeySequence(), calendar, inCalendar);
    connect(N2, &QAction::triggered, this, Guarded(this, &TForm1::N2Click));
    connect(N3, &QAction::triggered, this, Guarded(this, &TForm1::N3Click));
    connect(N5, &QAction::triggered, this, Guarded(this, &TForm1::N5Click));
    connect(N8, &QAction::triggered, this, Guarded(this, &TForm1::N8Click));
    connect(NFillYear, &QAction::triggered, this, Guarded(this, &TForm1::NFillYearClick));
    connect(
        NImportCalendar, &QAction::triggered, this, Guarded(this, &TForm1::NImportCalendarClick));
    connect(NYearReport, &QAction::triggered, this, Guarded(this, &TForm1::NYearReportClick));
    connect(NDataFolder, &QAction::triggered, this, Guarded(this, &TForm1::NDataFolderClick));
    zuCalendar1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(zuCalendar1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        RunGuarded([&] { PopupMenu3->popup(zuCalendar1->mapToGlobal(pos)); });
    });
}

void TForm1::FormCreate()
{
    if (FAppDir.isEmpty())
        FAppDir = QCoreApplication::applicationDirPath();
    if (!FAppDir.endsWith(QLatin1Char('/')) && !FAppDir.endsWith(QDir::separator()))
        FAppDir += QLatin1Char('/');

    FSpinEditsActive = false;
    FPeriodCount = 0;
    WriteProtocolHead();
    ShowPage(0);
    Edit1->clear();
    Edit2->clear();
    SpinEdit1->setValue(0);
    for (TSpinEdit *spin : { SpinEdit1, SEDay, SEMonth, SEYear })
        spin->setFixedHeight(28);
    Edit1->setText(ShortDateText(Today()));
    Edit2->setText(ShortDateText(Today()));
    Label11->clear();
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
        RunGuarded([this] { BitBtn3Click(); });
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
    FSpinEditsActive = false;
    ShowPage(2);
    MonCal1->setSelectedDate(Today());
    RadioGroup1->setItemIndex(1);
    RadioGroup1->setItemIndex(0);
    // A step that fails (a year file that cannot be read) is reported where it happens and
    // the start-up goes on: stopping would leave the settings unread (the next close would
    // write the defaults over them) and the spin edits dead for the whole session.
    // From here on every year file lies beside the program; the lines read while the
    // calendar was being created, before the directory was set, are dropped by this load.
    RunGuarded([this] {
        zuCalendar1->setHolidayNameDirDays(FAppDir);
        zuCalendar1->LoadHolidays();
    });
    RunGuarded([this] { zuCalendar1->setShownDate(Today()); });
    RunGuarded([this] { LoadSettings(); });
    ShowHolidayMonth();
    ShowCalendarDateInSpinEdits();
    for (TSpinEdit *spin : { SpinEdit1, SEDay, SEMonth, SEYear })
        spin->setFixedHeight(28);
    ShowPage(0);
    RunGuarded([this] { RunCalculation(); });
    FSpinEditsActive = true;
    FYearFileWatcher = new QFileSystemWatcher(this);
    FYearFileWatcher->addPath(FAppDir);
    FFollowTimer = new QTimer(this);
    FFollowTimer->setSingleShot(true);
    FFollowTimer->setInterval(100);
    connect(FYearFileWatcher, &QFileSystemWatcher::directoryChanged, FFollowTimer,
        qOverload<>(&QTimer::start));
    connect(FFollowTimer, &QTimer::timeout, this, Guarded(this, &TForm1::FollowYearFile));
    FFollowing = true;
    emit startUpFinished();
    // After the start-up, so that the page is in its start state when the box asks.
    RunGuarded([this] { OfferRecoveredProtocol(); });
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
    RadioGroup1->setItemIndex(0);
    RadioGroup2->setItemIndex(1);
    CheckBox1->setChecked(true);
    const TIniFile ini(FAppDir + QStringLiteral("Kalvix.ini"));
    // A settings file that is there but cannot be read (no regular file, too large) keeps
    // the defaults, and the close leaves it alone rather than replace it with them.
    if (ini.readRefused())
        throw Error(("Cannot open file " + QDir::toNativeSeparators(ini.path())).toStdString());
    FSettingsRead = true;
    RadioGroup1->setItemIndex(ini.ReadInteger(kSettingsSection, QStringLiteral("Mode"), 0));
    RadioGroup2->setItemIndex(ini.ReadInteger(kSettingsSection, QStringLiteral("Condition"), 1));
    CheckBox1->setChecked(ini.ReadBool(kSettingsSection, QStringLiteral("WithoutHoliday"), true));
}

void TForm1::SaveSettings()
{
    if (!FSettingsRead)
        return;
    const TIniFile ini(FAppDir + QStringLiteral("Kalvix.ini"));
    ini.WriteValues(kSettingsSection,
        { { QStringLiteral("Mode"), QString::number(RadioGroup1->ItemIndex()) },
            { QStringLiteral("Condition"), QString::number(RadioGroup2->ItemIndex()) },
            { QStringLiteral("WithoutHoliday"),
                CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0") } });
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
    RunGuarded([&] { protocolMayClose = ProtocolMayClose(); });
    if (!protocolMayClose) {
        event->ignore();
        return;
    }
    // A save that fails is shown, and the close goes on: a window that cannot be closed
    // where nothing can be written would keep the user from quitting at all.
    bool canClose = false;
    RunGuarded([&] { FormCloseQuery(canClose); });
    event->setAccepted(canClose);
}

void TForm1::BitBtn2Click()
{
    close();
}

void TForm1::BitBtn1Click()
{
    if (FAboutBox) {
        FAboutBox->setDataFolder(FAppDir);
        FAboutBox->exec();
    }
}

} // namespace kalvix
