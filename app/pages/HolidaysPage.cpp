// The "Праздники" page: the holiday calendar with its month statistics, its marks and the
// production calendar.

#include "HolidaysPage.h"

#include "AuthorDay.h"
#include "Controls.h"
#include "Cp1251Codec.h"
#include "DataFolder.h"
#include "Error.h"
#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "FolderThread.h"
#include "HolidayMarksRecovery.h"
#include "MessageBoxes.h"
#include "PopupMenu.h"
#include "ProductionCalendar.h"
#include "ProductionCalendarXml.h"
#include "ProductionFigures.h"
#include "ProductionReport.h"
#include "RegularFile.h"
#include "ShortDate.h"
#include "SpinEdit.h"
#include "Today.h"
#include "__Date.h"
#include "zuCalend.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace kalvix {

namespace {

QLineEdit *newStatistic(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus); // not a tab stop, but its text can be copied
    edit->setFixedWidth(40);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

TSpinEdit *newSpin(
    QWidget *parent, const QString &name, int minimum, int maximum, int length, int value)
{
    auto *spin = new TSpinEdit(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setMaxLength(length);
    spin->setValue(value);
    return spin;
}

// One kind of day in the legend: a sample cell in the grid's colours for it, and its words.
struct LegendKind
{
    TColor background;
    TColor text;
    bool underline;
    QString words;
};

QString legendSample(const LegendKind &kind)
{
    const QString css
        = QStringLiteral("background-color:%1;color:%2;%3")
              .arg(QColorFromTColor(kind.background).name(), QColorFromTColor(kind.text).name(),
                  kind.underline ? QStringLiteral("text-decoration:underline;") : QString());
    return QStringLiteral("<span style=\"%1\">&nbsp;7&nbsp;</span>&nbsp;%2")
        .arg(css, kind.words.toHtmlEscaped());
}

} // namespace

HolidaysPage::HolidaysPage(QWidget *parent)
    : NotebookPage(parent)
{
    setObjectName(QStringLiteral("TabSheet3"));
}

zuCalendar &HolidaysPage::HolidayCalendar()
{
    build();
    return *zuCalendar1;
}

void HolidaysPage::createControls()
{
    QWidget *page = this;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto *panel18 = new QWidget(page);
    panel18->setObjectName(QStringLiteral("Panel18"));
    auto *panel18Layout = new QHBoxLayout(panel18);
    panel18Layout->setContentsMargins(0, 0, 0, 0);
    panel18Layout->setSpacing(4);

    auto *panel19 = new QWidget(panel18);
    panel19->setObjectName(QStringLiteral("Panel19"));
    auto *panel19Layout = new QVBoxLayout(panel19);
    panel19Layout->setContentsMargins(0, 0, 0, 0);
    panel19Layout->setSpacing(2);
    auto *panel20 = new QWidget(panel19);
    panel20->setObjectName(QStringLiteral("Panel20"));
    auto *header = new QGridLayout(panel20);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(2);
    Edit3 = new QLineEdit(panel20);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    Edit3->setFocusPolicy(Qt::ClickFocus);
    SetColours(Edit3, Qt::white, Qt::blue);
    SEDay = newSpin(panel20, QStringLiteral("SEDay"), 1, 31, 2, 1);
    SEMonth = newSpin(panel20, QStringLiteral("SEMonth"), 1, 12, 2, 1);
    SEYear = newSpin(panel20, QStringLiteral("SEYear"), 1900, 2100, 4, 1955);
    Label11 = NewLabel(panel20, QStringLiteral("Label11"), QStringLiteral("Label11"));
    header->addWidget(Edit3, 0, 0, 1, 4);
    header->addWidget(SEDay, 1, 0);
    header->addWidget(SEMonth, 1, 1);
    header->addWidget(SEYear, 1, 2);
    header->addWidget(Label11, 1, 3);
    header->setColumnStretch(3, 1);
    panel19Layout->addWidget(panel20);
    zuCalendar1 = new zuCalendar(panel19);
    zuCalendar1->setObjectName(QStringLiteral("zuCalendar1"));
    // A file or a save that came late from the data folder changed the month's marks.
    connect(zuCalendar1, &zuCalendar::lateMarksShown, this,
        Guarded(this, &HolidaysPage::showMonthStatistics));
    panel19Layout->addWidget(zuCalendar1, 1);
    // What the colours of the grid mean, in three small lines under it; its hint says more.
    // Fixed lines, so that the grid keeps all the room a larger window gives; a few pixels
    // between them, so that the samples' backgrounds stay apart at any scale.
    auto *holidayLegend = new QWidget(panel19);
    holidayLegend->setObjectName(QStringLiteral("HolidayLegend"));
    auto *legend = new QGridLayout(holidayLegend);
    legend->setContentsMargins(0, 1, 0, 0);
    legend->setHorizontalSpacing(8);
    legend->setVerticalSpacing(3);
    QFont small = holidayLegend->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    // The samples take the calendar's own colours, so the legend and the grid never differ.
    const zuCalendar &calendar = *zuCalendar1;
    const DayKindLooks looks = calendar.Looks();
    const TColor plainText = TColorFromQColor(calendar.palette().color(QPalette::Text));
    const TColor plainBack = TColorFromQColor(calendar.palette().color(QPalette::Base));
    const LegendKind kinds[] = {
        { looks.HolidayBack, looks.HolidayText, false, DayKindLegendWords(DayKind::HolidayProper) },
        { looks.TransferredDayOffBack, looks.TransferredDayOffText, false,
            DayKindLegendWords(DayKind::TransferredDayOff) },
        { looks.DecreeDayBack, plainText, false, DayKindLegendWords(DayKind::DecreeNonWorking) },
        { looks.WorkingWeekendBack, plainText, false, DayKindLegendWords(DayKind::WorkingWeekend) },
        { plainBack, plainText, true, DayKindLegendWords(DayKind::Shortened) },
    };
    constexpr int kLegendColumns = 2;
    for (int i = 0; i < int(std::size(kinds)); ++i) {
        auto *label = new QLabel(legendSample(kinds[i]), holidayLegend);
        label->setObjectName(QStringLiteral("HolidayLegend%1").arg(i + 1));
        label->setTextFormat(Qt::RichText);
        label->setFont(small);
        legend->addWidget(label, i / kLegendColumns, i % kLegendColumns);
    }
    legend->setColumnStretch(kLegendColumns, 1);
    holidayLegend->setToolTip(QStringLiteral(
        "<p><b>Праздник</b> — нерабочий праздничный день (ст. 112 ТК РФ) или праздник, "
        "отмеченный вручную; в ежегодный отпуск не входит и продлевает его.</p>"
        "<p><b>Перенесённый выходной</b> — выходной, перенесённый постановлением Правительства "
        "с субботы, воскресенья или праздника; нерабочий день, но не праздник: входит в "
        "ежегодный отпуск. Подсказка над днём называет день, с которого он перенесён.</p>"
        "<p><b>Нерабочий (указ)</b> — нерабочий день с сохранением заработной платы по указу "
        "Президента; в норме рабочего времени считается рабочим днём.</p>"
        "<p><b>Рабочая суббота</b> — суббота или воскресенье, объявленные рабочим днём.</p>"
        "<p><b>Сокращённый</b> (подчёркнут, с точкой) — рабочий день на час короче.</p>"
        "<p>Суббота — чёрным, воскресенье — красным. Подсказка над днём говорит, что это за "
        "день.</p>"));
    panel19Layout->addWidget(holidayLegend);
    panel18Layout->addWidget(panel19, 1);

    auto *group3 = new QGroupBox(QStringLiteral("Статистика : "), panel18);
    group3->setObjectName(QStringLiteral("GroupBox3"));
    auto *stats = new QGridLayout(group3);
    stats->setContentsMargins(6, 2, 6, 2);
    stats->setVerticalSpacing(1);
    Edit4 = newStatistic(group3, QStringLiteral("Edit4"));
    Edit5 = newStatistic(group3, QStringLiteral("Edit5"));
    Edit6 = newStatistic(group3, QStringLiteral("Edit6"));
    Edit7 = newStatistic(group3, QStringLiteral("Edit7"));
    Edit8 = newStatistic(group3, QStringLiteral("Edit8"));
    Edit9 = newStatistic(group3, QStringLiteral("Edit9"));
    Edit10 = newStatistic(group3, QStringLiteral("Edit10"));
    SetColours(Edit6, Qt::red);
    SetColours(Edit7, Qt::white, Qt::red);
    SetColours(Edit10, Qt::black);
    QLabel *label14 = NewLabel(group3, QStringLiteral("Label14"), QStringLiteral("Воскресений ="));
    QLabel *label15 = NewLabel(group3, QStringLiteral("Label15"), QStringLiteral("Праздников = "));
    SetColours(label14, Qt::red);
    SetColours(label15, Qt::red);
    QLabel *label17 = NewLabel(group3, QStringLiteral("Label17"), QStringLiteral("Из них :"));
    SetBold(label17);
    const std::array<std::pair<QLabel *, QLineEdit *>, 7> rows = { {
        { NewLabel(group3, QStringLiteral("Label12"), QStringLiteral("Рабочих дней = ")), Edit4 },
        { NewLabel(group3, QStringLiteral("Label13"), QStringLiteral("Суббот = ")), Edit5 },
        { label14, Edit6 },
        { label15, Edit7 },
        { NewLabel(group3, QStringLiteral("Label16"),
              QStringLiteral("Праздников поверх рабочих дней =")),
            Edit8 },
        { NewLabel(group3, QStringLiteral("Label18"), QStringLiteral("Праздников поверх суббот =")),
            Edit9 },
        { NewLabel(
              group3, QStringLiteral("Label19"), QStringLiteral("Праздников поверх воскресений =")),
            Edit10 },
    } };
    int row = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 4)
            stats->addWidget(label17, row++, 0);
        stats->addWidget(rows[i].first, row, 0, Qt::AlignRight);
        stats->addWidget(rows[i].second, row++, 1);
    }
    stats->setRowStretch(row, 1);
    panel18Layout->addWidget(group3);
    layout->addWidget(panel18, 1);

    auto *panel17 = new QWidget(page);
    panel17->setObjectName(QStringLiteral("Panel17"));
    auto *panel17Layout = new QHBoxLayout(panel17);
    panel17Layout->setContentsMargins(0, 0, 0, 0);
    QGroupBox *group4 = NewTransferGroup(panel17, QStringLiteral("GroupBox4"),
        QStringLiteral("Button3"), QStringLiteral("Button4"), Button3, Button4);
    panel17Layout->addWidget(group4);
    layout->addWidget(panel17);

    connect(
        zuCalendar1, &zuCalendar::OnChange, this, Guarded(this, &HolidaysPage::zuCalendar1Change));
    connect(SEDay, &TSpinEdit::Change, this, Guarded(this, &HolidaysPage::SEDayChange));
    connect(SEMonth, &TSpinEdit::Change, this, Guarded(this, &HolidaysPage::SEMonthChange));
    connect(SEYear, &TSpinEdit::Change, this, Guarded(this, &HolidaysPage::SEYearChange));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &HolidaysPage::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &HolidaysPage::Button4Click));
    for (TSpinEdit *spin : { SEDay, SEMonth, SEYear })
        spin->setFixedHeight(28);
    // Its design text is a placeholder; the start-up writes the weekday.
    Label11->clear();
    createMenu();
}

void HolidaysPage::createMenu()
{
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
    connect(N2, &QAction::triggered, this, Guarded(this, &HolidaysPage::N2Click));
    connect(N3, &QAction::triggered, this, Guarded(this, &HolidaysPage::N3Click));
    connect(N5, &QAction::triggered, this, Guarded(this, &HolidaysPage::N5Click));
    connect(N8, &QAction::triggered, this, Guarded(this, &HolidaysPage::N8Click));
    connect(NFillYear, &QAction::triggered, this, Guarded(this, &HolidaysPage::NFillYearClick));
    connect(NImportCalendar, &QAction::triggered, this,
        Guarded(this, &HolidaysPage::NImportCalendarClick));
    connect(NYearReport, &QAction::triggered, this, Guarded(this, &HolidaysPage::NYearReportClick));
    connect(NDataFolder, &QAction::triggered, this, Guarded(this, &HolidaysPage::NDataFolderClick));
    zuCalendar1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(zuCalendar1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        RunGuarded([&] { PopupMenu3->popup(zuCalendar1->mapToGlobal(pos)); });
    });
}

void HolidaysPage::ShowHolidayMonth()
{
    Edit3->setText(QString::number(zuCalendar1->Day()) + QStringLiteral(", ")
        + MonthName(zuCalendar1->Month()) + QStringLiteral(", ")
        + QString::number(zuCalendar1->Year()));
    Label11->setText(QStringFromCp1251(zuCalendar1->DayOfWeekText()));
    showMonthStatistics();
}

void HolidaysPage::showMonthStatistics()
{
    std::int32_t workDays = 0, saturdays = 0, sundays = 0, holidays = 0;
    std::int32_t workDayHolidays = 0, saturdayHolidays = 0, sundayHolidays = 0;
    zuCalendar1->CountMonthDayKinds(
        workDays, saturdays, sundays, holidays, workDayHolidays, saturdayHolidays, sundayHolidays);
    Edit4->setText(QString::number(workDays - workDayHolidays));
    Edit5->setText(QString::number(saturdays));
    Edit6->setText(QString::number(sundays));
    Edit7->setText(QString::number(holidays));
    Edit8->setText(QString::number(workDayHolidays));
    Edit9->setText(QString::number(saturdayHolidays));
    Edit10->setText(QString::number(sundayHolidays));
}

void HolidaysPage::zuCalendar1Change()
{
    // The window's own focused control: it stays what it is while a box has the
    // activation, as after a greeting during a walk.
    if (window()->focusWidget() == zuCalendar1)
        ShowCalendarDateInSpinEdits();
    ShowHolidayMonth();
    if (zuCalendar1->Month() == AuthorDayMonth && zuCalendar1->Day() == AuthorDayDay)
        ShowAuthorDayGreeting(window());
}

namespace {

bool spinMovesCalendar(bool active, TSpinEdit *spin)
{
    return active && IsIntegerText(Cp1251FromQString(spin->text()))
        && spin->window()->focusWidget() == spin;
}

} // namespace

// A move of the calendar from a spin edit that fails (a refused change of month, a year
// file that cannot be read) leaves the spin edits showing the calendar's date, so that
// the next mark lands on the day they show. A spin edit that already shows its part is
// left alone: its text may be one the user is still typing.
template <typename Move> void HolidaysPage::moveCalendarFromSpinEdit(Move &&move)
{
    try {
        move();
    } catch (...) {
        ShowCalendarDateInSpinEdits();
        throw;
    }
}

// A move of the month or the year from its spin edit: day 1 first, so that no month change
// meets a day the new month lacks.
template <typename SetPart> void HolidaysPage::moveCalendarFromDayOne(SetPart &&setPart)
{
    moveCalendarFromSpinEdit([&] {
        FSpinEditsActive = false;
        SEDay->setValue(1);
        FSpinEditsActive = true;
        zuCalendar1->setDay(1);
        setPart();
    });
}

void HolidaysPage::SEDayChange()
{
    if (spinMovesCalendar(FSpinEditsActive, SEDay))
        moveCalendarFromSpinEdit([this] { zuCalendar1->setDay(SEDay->Value()); });
}

void HolidaysPage::ShowCalendarDateInSpinEdits()
{
    const bool active = FSpinEditsActive;
    FSpinEditsActive = false;
    const std::pair<TSpinEdit *, int> parts[] = { { SEDay, zuCalendar1->Day() },
        { SEMonth, zuCalendar1->Month() }, { SEYear, zuCalendar1->Year() } };
    for (const auto &[spin, value] : parts) {
        if (spin->Value() != value)
            spin->setValue(value);
    }
    FSpinEditsActive = active;
}

void HolidaysPage::SEMonthChange()
{
    if (spinMovesCalendar(FSpinEditsActive, SEMonth))
        moveCalendarFromDayOne([this] { zuCalendar1->setMonth(SEMonth->Value()); });
}

void HolidaysPage::SEYearChange()
{
    if (spinMovesCalendar(FSpinEditsActive, SEYear))
        moveCalendarFromDayOne([this] { zuCalendar1->setYear(SEYear->Value()); });
}

void HolidaysPage::FollowYearFile()
{
    if (isBuilt() && zuCalendar1->FollowYearFile())
        showMonthStatistics();
}

void HolidaysPage::N2Click()
{
    markAndSave(true);
}

void HolidaysPage::N3Click()
{
    markAndSave(false);
}

void HolidaysPage::markAndSave(bool holiday)
{
    const bool changed = holiday ? zuCalendar1->MarkDayHoliday() : zuCalendar1->UnmarkDayHoliday();
    // A mark that cannot be saved is taken back after its error is shown, so that the grid,
    // the statistics and the year file agree and nothing is lost silently at the exit. One
    // that waits only for another copy's save to end stays marked: the next save keeps it.
    bool busy = false;
    const bool saved = RunGuarded([this, &busy] {
        try {
            zuCalendar1->SaveHolidays();
        } catch (const YearFileBusy &) {
            busy = true;
            throw;
        }
    });
    if (!saved && changed && !busy)
        holiday ? zuCalendar1->UnmarkDayHoliday() : zuCalendar1->MarkDayHoliday();
    showMonthStatistics();
}

void HolidaysPage::N5Click()
{
    zuCalendar1->setShownDate(ProgramToday());
}

void HolidaysPage::N8Click() { }

QString HolidaysPage::shownDateText() const
{
    return ShortDateText(QDate(zuCalendar1->Year(), zuCalendar1->Month(), zuCalendar1->Day()));
}

void HolidaysPage::Button3Click()
{
    emit fieldDateChosen(1, shownDateText());
}

void HolidaysPage::Button4Click()
{
    emit fieldDateChosen(2, shownDateText());
}

QString HolidaysPage::productionCalendarPath(std::uint16_t year) const
{
    // The folder of the year files, whatever the program chose for them.
    return zuCalendar1->HolidayNameDirDays() + ImportedCalendarFileName(year);
}

namespace {

QString notACalendarMessage(const QString &path, const QString &what)
{
    return QStringLiteral("Файл %1 не является производственным календарём: %2.")
        .arg(DisplayPath(path), what);
}

} // namespace

bool HolidaysPage::productionYear(std::uint16_t year, YearDayMarks &marks)
{
    const QString imported = productionCalendarPath(year);
    // The copy lies in the data folder, which others may write into: a link there is
    // refused, dangling or not.
    if (IsLinkAt(imported)) {
        ShowErrorBox(window(), LinkRefusedMessage(imported));
        return false;
    }
    if (QFileInfo::exists(imported)) {
        QByteArray bytes;
        QString error;
        if (!ReadProductionCalendarXmlFile(imported, marks, bytes, error, Links::Refuse)) {
            ShowErrorBox(window(), notACalendarMessage(imported, error));
            return false;
        }
        if (marks.Year != year) {
            ShowErrorBox(window(),
                notACalendarMessage(imported, QStringLiteral("в нём %1 год").arg(marks.Year)));
            return false;
        }
        return true;
    }
    if (BuiltInYearMarks(year, marks))
        return true;
    ShowInformationBox(
        window(), QStringLiteral("Нет данных производственного календаря на %1 год.").arg(year));
    return false;
}

void HolidaysPage::fillShownYear(const YearDayMarks &marks)
{
    if (!ConfirmOkCancel(window(),
            QStringLiteral("Заменить праздники %1 года по производственному календарю?")
                .arg(marks.Year)))
        return;
    try {
        // The year file could not be read: nothing may be saved. (A fill the data folder
        // has not answered yet is taken when it answers.)
        if (!zuCalendar1->ReplaceYearMarks(marks) && !zuCalendar1->Store().IsWaitingForFolder())
            QApplication::beep();
    } catch (const std::exception &error) {
        ShowErrorBox(window(), QString::fromUtf8(error.what()));
    }
    showMonthStatistics();
}

void HolidaysPage::NFillYearClick()
{
    YearDayMarks marks;
    if (productionYear(zuCalendar1->Year(), marks))
        fillShownYear(marks);
}

void HolidaysPage::NImportCalendarClick()
{
    const QString path = FChooseCalendarFile
        ? FChooseCalendarFile()
        : AskOpenFileName(window(), QStringLiteral("Загрузить производственный календарь"),
            QStringLiteral("Производственный календарь (*.xml);;Все файлы (*)"));
    if (path.isEmpty())
        return;
    YearDayMarks marks;
    QByteArray bytes;
    QString error;
    if (!ReadProductionCalendarXmlFile(path, marks, bytes, error)) {
        ShowErrorBox(window(), notACalendarMessage(path, error));
        return;
    }
    // The page shows only the years its year field can hold; a calendar beyond them could
    // never be shown or filled.
    if (marks.Year < SEYear->minimum() || marks.Year > SEYear->maximum()) {
        ShowErrorBox(window(),
            notACalendarMessage(path,
                QStringLiteral("год %1 вне диапазона %2–%3")
                    .arg(marks.Year)
                    .arg(SEYear->minimum())
                    .arg(SEYear->maximum())));
        return;
    }
    // The copy serves every later run and fills of its year; errors reach the handler's
    // guard, which shows them, and the year is left as it was.
    // A copy that is a link would have the import replace its target, wherever it points.
    const QString target = productionCalendarPath(marks.Year);
    if (IsLinkAt(target))
        throw Error(LinkRefusedMessage(target).toStdString());
    FileRefusal why = FileRefusal::None;
    if (QFileInfo(path).canonicalFilePath() != QFileInfo(target).canonicalFilePath()
        && !WriteFileAtomically(target, bytes, Links::Refuse, &why))
        throw Error(
            (why == FileRefusal::Link ? LinkRefusedMessage(target) : FileWriteMessage(target))
                .toStdString());
    if (zuCalendar1->Year() != marks.Year) {
        zuCalendar1->setYear(marks.Year); // the day is clamped to the month, as for SEYear
        ShowCalendarDateInSpinEdits();
    }
    fillShownYear(marks);
}

void HolidaysPage::NYearReportClick()
{
    ProductionReport report(zuCalendar1->ShownYearMarks(), window());
    report.setDayLooks(zuCalendar1->Looks());
    report.setPdfFileChooser(FChooseReportPdfFile);
    report.setXlsxFileChooser(FChooseReportXlsxFile);
    report.setCsvFileChooser(FChooseReportCsvFile);
    report.exec();
}

namespace {

QStringList yearFilesIn(const QString &folder)
{
    static const QRegularExpression yearFile(QStringLiteral("^YE[0-9]+\\.czu$"));
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    names.removeIf([](const QString &name) { return !yearFile.match(name).hasMatch(); });
    return names;
}

} // namespace

void HolidaysPage::offerToCopyTheCalendar(const QString &chosen)
{
    // A folder that already holds year files is used as it is; one without them would
    // start the next run on an empty calendar, so the files of the folder in use are
    // offered along. Nothing there is ever overwritten, and no link is read or written.
    const QString from = QDir::cleanPath(QFileInfo(FAppDir).absoluteFilePath());
    if (!QFileInfo(chosen).isDir() || QDir(chosen) == QDir(from) || !yearFilesIn(chosen).isEmpty())
        return;
    QStringList names = yearFilesIn(from);
    if (QFileInfo(QDir(from).filePath(QStringLiteral("Kalvix.ini"))).isFile())
        names.push_back(QStringLiteral("Kalvix.ini"));
    if (names.isEmpty())
        return;
    if (ConfirmYesNo(window(),
            QStringLiteral("В папке %1 нет файлов праздников. Скопировать в неё праздники и "
                           "настройки из папки %2?")
                .arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(from)))
        != ConfirmAnswer::Yes)
        return;
    for (const QString &name : names) {
        const QString source = QDir(from).filePath(name);
        const QString target = QDir(chosen).filePath(name);
        if (QFileInfo::exists(target) || IsLinkAt(target))
            continue; // never overwritten
        QByteArray bytes;
        FileRefusal why = FileRefusal::None;
        if (ReadRegularFile(source, bytes, MaxReadFileSize, &why, Links::Refuse)
            != FileReadResult::Read) {
            ShowErrorBox(window(),
                why == FileRefusal::Link
                    ? LinkRefusedMessage(source)
                    : QStringLiteral("Cannot open file ") + DisplayPath(source));
            return;
        }
        if (!WriteFileAtomically(target, bytes, Links::Refuse, &why)) {
            ShowErrorBox(window(),
                why == FileRefusal::Link ? LinkRefusedMessage(target) : FileWriteMessage(target));
            return;
        }
    }
}

void HolidaysPage::NDataFolderClick()
{
    const QString folder = FChooseDataFolder
        ? FChooseDataFolder()
        : QFileDialog::getExistingDirectory(window(), QStringLiteral("Папка данных"), FAppDir);
    if (folder.isEmpty())
        return;
    // The folder of a run is chosen once, at its start: the files of this run stay where
    // they are.
    const QString chosen = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    offerToCopyTheCalendar(chosen);
    SetChosenDataFolder(chosen);
    ShowInformationBox(window(),
        QStringLiteral("Папка данных %1 будет использована со следующего запуска программы; "
                       "до тех пор праздники и настройки хранятся в папке %2.")
            .arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(FAppDir)));
}

namespace {

// "03.2030, 04.2030": the months of the changes, as the boxes name them.
QString monthsText(const std::vector<MonthMarksChange> &changes)
{
    QStringList months;
    for (const MonthMarksChange &change : changes) {
        const QString month
            = QStringLiteral("%1.%2").arg(change.Month, 2, 10, QLatin1Char('0')).arg(change.Year);
        if (!months.contains(month))
            months.push_back(month);
    }
    return months.join(QStringLiteral(", "));
}

} // namespace

void HolidaysPage::SaveMarksAtClose()
{
    if (!isBuilt())
        return;
    zuCalendar &calendar = *zuCalendar1;
    const HolidayYearStore &store = calendar.Store();
    // Saved here, once: the calendar's own save when it is destroyed would only wait for the
    // folder again, or show a failure twice.
    const bool autoSave = calendar.HolidayYesAutoSaveToFile();
    calendar.setHolidayYesAutoSaveToFile(false);
    if (!autoSave)
        return;
    // A load or a save that is out is waited for, and what it brings is taken (a save that
    // ends leaves the marks changed since it went out to the save below): for kCloseWaitMs,
    // and longer while the folder is said to answer (a busy share, other copies' saves
    // holding the year file's lock), up to kCloseWaitLongestMs. Nothing unsaved, nothing to
    // wait for: a follow or a load that is out can come too late.
    const QDeadlineTimer deadline(kCloseWaitMs);
    const QDeadlineTimer longest(kCloseWaitLongestMs);
    const auto waitForFolder = [&] {
        while (store.IsWaitingForFolder() && !store.UnsavedMonthChanges().empty()
            && !longest.hasExpired()
            && (!deadline.hasExpired() || FolderThread::instance().isAnswering())) {
            FolderThread::instance().waitForIdle(std::chrono::milliseconds(20));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
    waitForFolder();
    std::exception_ptr failure;
    if (!store.IsWaitingForFolder() && store.HoldsChangesToWrite()) {
        calendar.setFolderPatience(std::chrono::milliseconds(
            std::max<qint64>(deadline.remainingTime(), HolidayYearStore::kPatience.count())));
        try {
            calendar.SaveHolidays();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (!failure)
        waitForFolder();
    // A save that failed in time has its box, as it always had; what the folder kept
    // unanswered (and changes of months whose late save failed) goes to the next start.
    const std::vector<MonthMarksChange> unsaved
        = failure ? std::vector<MonthMarksChange> {} : store.UnsavedMonthChanges();
    if (!unsaved.empty()) {
        const QString kept = KeepMarksForRecovery(FRecoveryFolder, unsaved);
        if (kept.isEmpty())
            ShowErrorBox(window(),
                QStringLiteral("Папка данных не отвечает: отметки праздников за %1 не "
                               "сохранены, и записать их для восстановления не удалось.")
                    .arg(monthsText(unsaved)));
        else
            ShowInformationBox(window(),
                QStringLiteral("Папка данных не отвечает: отметки праздников за %1 не "
                               "сохранены. Они записаны в файл %2 и будут предложены для "
                               "восстановления при следующем запуске.")
                    .arg(monthsText(unsaved), DisplayPath(kept)));
    }
    if (failure)
        std::rethrow_exception(failure);
}

void HolidaysPage::offerUnreadableMarksForDeletion(const QString &path)
{
    OfferUnreadableFileForDeletion(window(), path, [&path](const QString &kept) {
        return QStringLiteral("Файл восстановления отметок праздников %1 не читается. Удалить его? "
                              "Если нет, он останется под именем %2 и больше не будет "
                              "предлагаться.")
            .arg(DisplayPath(path), DisplayPath(kept));
    });
}

void HolidaysPage::OfferRecoveredMarks()
{
    if (FRecoveryFolder.isEmpty() || BoxesGoToStandardError())
        return;
    const QString dataFolder = QDir::cleanPath(QFileInfo(FAppDir).absoluteFilePath());
    for (const QString &path : MarksRecoveryFiles(FRecoveryFolder)) {
        std::vector<MonthMarksChange> changes;
        if (ReadMarksRecoveryFile(path, changes) != MarksRecoveryRead::Read) {
            offerUnreadableMarksForDeletion(path);
            if (BoxesGoToStandardError())
                return;
            continue;
        }
        build();
        // The marks of another data folder wait for a run on it.
        const bool ofThisFolder
            = std::all_of(changes.begin(), changes.end(), [&](const MonthMarksChange &change) {
                  const QFileInfo file(change.Path);
                  return QDir(file.absolutePath()) == QDir(dataFolder)
                      && file.fileName() == zuCalendar1->HolidayFileName(change.Year);
              });
        if (!ofThisFolder)
            continue;
        const QDateTime time = MarksRecoveryFileTime(QFileInfo(path).fileName());
        const ConfirmAnswer answer = ConfirmYesNo(window(),
            QStringLiteral("Вернуть несохранённые отметки праздников за %1 от %2 %3? Они будут "
                           "сохранены в файл праздников папки данных.")
                .arg(monthsText(changes), ShortDateText(time.date()),
                    time.time().toString(QStringLiteral("HH:mm:ss"))));
        // A box closed by a signal, or without an answer: offered again next time.
        if (BoxesGoToStandardError() || answer == ConfirmAnswer::Cancel)
            return;
        QFile::remove(path);
        if (answer == ConfirmAnswer::No)
            continue;
        emit pageWanted();
        for (MonthMarksChange change : changes) {
            // The year file as this run's calendar names it (on Windows its folder upper-cased),
            // whatever spelling the close wrote.
            change.Path = QFileInfo(
                zuCalendar1->HolidayNameDirDays() + zuCalendar1->HolidayFileName(change.Year))
                              .absoluteFilePath();
            RunGuarded([&] { zuCalendar1->PutBackChange(change); });
        }
        RunGuarded([this] { zuCalendar1->SaveHolidays(); });
        ShowCalendarDateInSpinEdits();
        ShowHolidayMonth();
        return;
    }
}

} // namespace kalvix
