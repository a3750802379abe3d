#pragma once

// The main window of Kalvix.
//
// The window is a dispatcher: it reads its controls, asks the logic parts, and writes the
// answers back.
//  - date/ (__Date): calendar rules, stepping by days, day counts, date texts;
//  - text/ (__Str): the Windows-1251 text routines;
//  - calendar/ (zuCalend): the holiday calendar zuCalendar1, its year files, the counting
//    of day kinds and the walks over counted days;
//  - service/: the service-length protocol (entry of a period, the totals, the official
//    length of service and the sick-pay percentage, the check for overlapping periods, the
//    protocol file's text); app/pages/ProtocolMemo, ProtocolDocument, ProtocolOfficial and
//    ProtocolEmployee apply it to Memo1, to files, to the printer and to PDF;
//  - IniFile: the settings file Kalvix.ini beside the program;
//  - HelpWindow: the help text, opened by F1 at the shown page's section.
//
// One page, one file: Form1.cpp holds the frame, the menus, the start-up and the settings;
// CalcPage.cpp the "Вычисления" page, CalendarPage.cpp "Календарь", HolidaysPage.cpp
// "Праздники" with the holiday-aware calculation, ServicePage.cpp "Стаж".

#include <QDate>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QAction;

namespace kalvix {

class TAboutBox;
class THelpWindow;
class TPopupMenu;
class TRadioGroup;
class TSpinEdit;
class zuCalendar;
struct YearDayMarks;

// What a file dialog of the "Стаж" page asks for.
enum class ProtocolFileKind {
    SaveText, // "Сохранить протокол…"
    OpenText, // "Открыть протокол…"
    SavePdf, // "Сохранить протокол в PDF…"
};

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // appDir: the directory that holds the settings and holiday files, ending in a
    // separator; empty means the program's own directory.
    explicit TForm1(const QString &appDir = QString(), QWidget *parent = nullptr);
    ~TForm1() override;

    // The about box is created after the main window, as the program entry does.
    void setAboutBox(TAboutBox *aboutBox) { FAboutBox = aboutBox; }

    const QString &AppDir() const { return FAppDir; }

    // Frame, start-up and settings.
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

    // "Вычисления".
    void RadioGroup1Click();
    void Edit1Change();
    void Edit2Change();
    void BitBtn3Click();
    void BitBtn7Click();
    void N121Click();
    void RunCalculation();
    void CalculatePlain();
    void CalculateWithHolidays();
    void ShowError(const QString &Text);
    void NormalizeDayCount();

    // "Календарь".
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void Button1Click();
    void Button2Click();
    void MonCal1Click();

    // "Праздники".
    void ShowHolidayMonth();
    // SEDay, SEMonth and SEYear set to the calendar's date without moving it; a spin edit
    // that already shows its part keeps its text.
    void ShowCalendarDateInSpinEdits();
    void zuCalendar1Change();
    void SEDayChange();
    void SEMonthChange();
    void SEYearChange();
    // Shows what other copies of the program saved into the shown month, with its
    // statistics; this copy's unsaved marks stay. Runs when the year files' folder changes,
    // when the window is activated and when the page is shown, from the end of the start-up on.
    void FollowYearFile();
    void N2Click();
    void N3Click();
    void N5Click();
    void N8Click();
    void Button3Click();
    void Button4Click();
    // The production calendar on PopupMenu3.
    void NFillYearClick();
    void NImportCalendarClick();
    void NYearReportClick();
    // Points the next starts at another data folder (a department's shared folder), as
    // "--data" does.
    void NDataFolderClick();
    // Ask for the XML file to import and for the report's PDF, spreadsheet and CSV files;
    // empty for none. Unset, a file dialog asks. Tests set them.
    std::function<QString()> FChooseCalendarFile;
    std::function<QString()> FChooseReportPdfFile;
    std::function<QString()> FChooseReportXlsxFile;
    std::function<QString()> FChooseReportCsvFile;
    // Asks for the data folder of the next starts; empty for none. Unset, a folder dialog.
    std::function<QString()> FChooseDataFolder;

    // "Стаж".
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn10Click();
    void NSaveProtocolClick();
    void NOpenProtocolClick();
    void NPrintProtocolClick();
    void NExportPdfClick();
    void NCheckOverlapsClick();
    // Saves the protocol through the file dialog; false when cancelled or failed.
    bool SaveProtocol();
    // Before the window closes: asks about a protocol changed since it was last saved or
    // opened; false keeps the window open. In a close by a signal nothing is asked: the
    // protocol goes into a recovery file (KeepProtocolForRecovery).
    bool ProtocolMayClose();
    // Writes the protocol into a new recovery file of the recovery folder; false, said on
    // the standard error stream, when there is none or the write failed.
    bool KeepProtocolForRecovery();
    // After the start-up: offers each recovery file back, newest first, once ("Yes"
    // restores it as an unsaved protocol, "No" deletes it).
    void OfferRecoveredProtocol();
    // The user's own folder of recovery files, ending in a separator; empty (as in the
    // window tests) keeps none and offers none.
    void setRecoveryFolder(const QString &folder) { FRecoveryFolder = folder; }

    // Asks for the file to save the protocol to or to open, proposing a name; an empty
    // answer is a cancel. It shows a QFileDialog; tests put their own answer here.
    std::function<QString(ProtocolFileKind kind, const QString &proposed)> FAskProtocolFileName;

    // Today, as the program sees it; tests may fix it.
    static QDate Today();
    static void SetTodayForTesting(const QDate &date);

    bool FSpinEditsActive = false;
    int FPeriodCount = 0;

    // Frame.
    QLabel *Label20 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *Label10 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QTabWidget *TN1 = nullptr;
    TPopupMenu *PopupMenu1 = nullptr;
    QAction *N1 = nullptr;
    QAction *N6 = nullptr;
    TPopupMenu *PopupMenu2 = nullptr;
    QAction *N121 = nullptr;
    TPopupMenu *PopupMenu3 = nullptr;
    QAction *N2 = nullptr;
    QAction *N3 = nullptr;
    QAction *N4 = nullptr;
    QAction *N5 = nullptr;
    QAction *N7 = nullptr;
    QAction *N8 = nullptr;
    QAction *NFillYear = nullptr;
    QAction *NImportCalendar = nullptr;
    QAction *NYearReport = nullptr;
    QAction *NDataFolder = nullptr;
    QAction *NHelp = nullptr;
    QTimer *Timer1 = nullptr;

    // "Вычисления".
    TRadioGroup *RadioGroup1 = nullptr;
    TRadioGroup *RadioGroup2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    TSpinEdit *SpinEdit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *EditRes = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QLabel *Label9 = nullptr;
    QPushButton *BitBtn7 = nullptr;

    // "Календарь".
    QCalendarWidget *MonCal1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QPushButton *BitBtn5 = nullptr;
    QPushButton *BitBtn6 = nullptr;

    // "Праздники".
    QLineEdit *Edit3 = nullptr;
    TSpinEdit *SEDay = nullptr;
    TSpinEdit *SEMonth = nullptr;
    TSpinEdit *SEYear = nullptr;
    QLabel *Label11 = nullptr;
    zuCalendar *zuCalendar1 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QLineEdit *Edit10 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

    // "Стаж".
    QLineEdit *EditDate1 = nullptr;
    QLineEdit *EditDate2 = nullptr;
    TRadioGroup *RadioGroup3 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QPushButton *BitBtn8 = nullptr;
    QPushButton *BitBtn9 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *EditCDays = nullptr;
    QLineEdit *EditYMD = nullptr;
    QPushButton *BitBtn10 = nullptr;
    // Beside the protocol's own totals: the employee, the official length of service and
    // the sick-pay percentage after "Расчет", and the warning about overlapping periods.
    QLineEdit *EditEmployee = nullptr;
    QLineEdit *EditOfficialYMD = nullptr;
    QLineEdit *EditSickPay = nullptr;
    QLabel *LabelOverlapWarning = nullptr;
    // The page's protocol actions, in PopupMenu1 while the page is shown and in the memo's
    // context menu.
    QAction *NSaveProtocol = nullptr;
    QAction *NOpenProtocol = nullptr;
    QAction *NPrintProtocol = nullptr;
    QAction *NExportPdf = nullptr;
    QAction *NCheckOverlaps = nullptr;

signals:
    // The start-up sequence has run to its end: the window is in its working state.
    void startUpFinished();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QWidget *createFrame();
    // Timer1's tick: the start-up sequence, once the window has had its first activation.
    void startUpTick();
    // The sequence of a tick that came before the first activation, if it is still due.
    void runDueStartUp();
    QWidget *createCalcPage();
    QWidget *createCalendarPage();
    QWidget *createHolidaysPage();
    QWidget *createServicePage();
    void createMenus();
    void createProtocolActions();
    void showProtocolActions(bool shown);
    void showProtocolMemoMenu(const QPoint &pos);

    void showAuthorDayGreeting();
    void showFieldOnCalendar(const QLineEdit *edit, int field);
    void showMonthStatistics();
    // F7 (holiday true) and F8: the mark, its save, and the mark taken back when the save
    // fails.
    void markAndSave(bool holiday);
    // The production calendar of a year: an imported file in the year files' folder, else
    // the built-in data. False, after its box, when there is none or the file is broken.
    bool productionYear(std::uint16_t year, YearDayMarks &marks);
    // Asks, then replaces the shown year's marks and saves them.
    void fillShownYear(const YearDayMarks &marks);
    QString productionCalendarPath(std::uint16_t year) const;
    // The protocol's head line and rule line, with the numbering back at 0.
    void WriteProtocolHead();
    // The official fields and the overlap warning empty, as before the first "Расчет".
    void clearOfficialTotals();
    // Shows a protocol read from a file in the memo, its employee in the field, and goes
    // on numbering after its periods. Gives the employee.
    QString showProtocolBlocks(QStringList blocks);
    // The file name the save or PDF dialog proposes (suffix ".txt" or ".pdf"): the last
    // file's, unless the employee is another than in that file: then "Стаж <name>" in the
    // last file's folder.
    QString proposedProtocolFile(const QString &suffix) const;

    // The protocol file last saved or opened: the next file dialog proposes it.
    QString FProtocolFileName;
    // The employee as that file holds it.
    QString FProtocolFileEmployee;
    QString FRecoveryFolder;
    TAboutBox *FAboutBox = nullptr;
    // The open help window; it deletes itself when closed.
    QPointer<THelpWindow> FHelpWindow;
    QString FAppDir;
    // Only settings that were read are written at the close: a close before the start-up
    // read them (a signal at start) or after a failed read would put the defaults in
    // place of the user's settings.
    bool FSettingsRead = false;
    bool FActivated = false;
    // Timer1 ticked before the first activation: the sequence runs right after it, or when
    // FActivationWait ends without one.
    bool FStartUpDue = false;
    QTimer *FActivationWait = nullptr;
    bool FPlaced = false;
    // Other copies on a shared folder: the folder is watched where the system tells of
    // changes (a network share often does not), and a change is followed once its burst of
    // signals is over.
    QPointer<QFileSystemWatcher> FYearFileWatcher;
    QPointer<QTimer> FFollowTimer;
    bool FFollowing = false;
};

// How long a start-up tick that came before the window's first activation waits for it.
inline constexpr int kActivationWaitMs = 250;

// The main window's size at start and its smallest size.
inline constexpr int kDesignWidth = 575;
inline constexpr int kDesignHeight = 337;

// The day and month on which the program greets its user.
inline constexpr int AuthorDayMonth = 3;
inline constexpr int AuthorDayDay = 14;

} // namespace kalvix
