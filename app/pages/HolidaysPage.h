#pragma once

// The "Праздники" page: the holiday calendar zuCalendar1 with its month statistics, its
// marking menu and the production calendar (fill a year, import a year's file, the year's
// report). The holiday calendar reads and writes the year files; it is made with the page,
// so a session that neither opens the page nor calculates with holidays touches none.

#include "NotebookPage.h"

#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kalvix {

class TPopupMenu;
class TSpinEdit;
class zuCalendar;
struct YearDayMarks;

// How long the close waits for a data folder that does not answer before it keeps the
// marks for the next start.
inline constexpr int kCloseWaitMs = 2000;
// How long it waits at most for one that answers, but slowly: longer than a save may wait
// for another copy's lock of the year file.
inline constexpr int kCloseWaitLongestMs = 10000;

class HolidaysPage : public NotebookPage
{
    Q_OBJECT

public:
    explicit HolidaysPage(QWidget *parent = nullptr);

    // The holiday calendar, the page built first if it was not yet.
    zuCalendar &HolidayCalendar();
    // The folder the program keeps its data in: the import's file dialog starts there and
    // the data-folder choice names it.
    void setDataFolder(const QString &folder) { FAppDir = folder; }

    // While false, SEDay, SEMonth and SEYear do not move the holiday calendar: during the
    // start-up, and while the program itself writes them.
    bool SpinEditsActive() const { return FSpinEditsActive; }
    void setSpinEditsActive(bool active) { FSpinEditsActive = active; }

    void ShowHolidayMonth();
    // SEDay, SEMonth and SEYear set to the calendar's date without moving it; a spin edit
    // that already shows its part keeps its text.
    void ShowCalendarDateInSpinEdits();
    void zuCalendar1Change();
    void SEDayChange();
    void SEMonthChange();
    void SEYearChange();
    // Shows what other copies of the program saved into the shown month, with its
    // statistics; this copy's unsaved marks stay. Nothing to follow before the page is built.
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
    // The user's own folder of recovery files, ending in a separator; empty for none.
    void setRecoveryFolder(const QString &folder) { FRecoveryFolder = folder; }
    // The close: the shown month's changes saved, waiting kCloseWaitMs for a data folder
    // that does not answer (longer for one that answers slowly); what it could not save by
    // then is kept in a recovery file, and a box says so. The calendar saves nothing more when it
    // is destroyed.
    void SaveMarksAtClose();
    // After the start-up: offers each recovery file of marks of this data folder back, newest
    // first, once; "Yes" puts its marks back on their month, shown, and saves them.
    void OfferRecoveredMarks();
    // Ask for the XML file to import and for the report's PDF, spreadsheet and CSV files;
    // empty for none. Unset, a file dialog asks. Tests set them.
    std::function<QString()> FChooseCalendarFile;
    std::function<QString()> FChooseReportPdfFile;
    std::function<QString()> FChooseReportXlsxFile;
    std::function<QString()> FChooseReportCsvFile;
    // Asks for the data folder of the next starts; empty for none. Unset, a folder dialog.
    std::function<QString()> FChooseDataFolder;

signals:
    // "Дата1" (field 1) or "Дата2" is to show the calendar's date, as text.
    void fieldDateChosen(int field, const QString &text);
    // The page is to be shown (marks put back).
    void pageWanted();

protected:
    void createControls() override;

private:
    void createMenu();
    void showMonthStatistics();
    // A move of the calendar from a spin edit; one that fails leaves the spin edits showing
    // the calendar's date.
    template <typename Move> void moveCalendarFromSpinEdit(Move &&move);
    template <typename SetPart> void moveCalendarFromDayOne(SetPart &&setPart);
    // F7 (holiday true) and F8: the mark, its save, and the mark taken back when the save
    // fails.
    void markAndSave(bool holiday);
    // The production calendar of a year: an imported file in the year files' folder, else
    // the built-in data. False, after its box, when there is none or the file is broken.
    bool productionYear(std::uint16_t year, YearDayMarks &marks);
    // Asks, then replaces the shown year's marks and saves them.
    void fillShownYear(const YearDayMarks &marks);
    QString productionCalendarPath(std::uint16_t year) const;
    // Offers to copy the year files and the settings of the folder in use into a chosen
    // data folder that holds no year files.
    void offerToCopyTheCalendar(const QString &chosen);
    QString shownDateText() const;
    void offerUnreadableMarksForDeletion(const QString &path);

    QString FAppDir;
    QString FRecoveryFolder;
    bool FSpinEditsActive = false;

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
};

} // namespace kalvix
