// The "Стаж" page: length of service as a protocol of periods in Memo1, entered one at a
// time and totalled on request, with the official length of service and the sick-pay
// percentage beside the totals; the protocol saved with its employee, opened, printed,
// written as PDF and checked for overlapping periods.

#include "ServicePage.h"

#include "Controls.h"
#include "DataFolderLock.h"
#include "ElidedLabel.h"
#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "Icons.h"
#include "MessageBoxes.h"
#include "PopupMenu.h"
#include "PrintPreview.h"
#include "ProtocolDocument.h"
#include "ProtocolEmployee.h"
#include "ProtocolFile.h"
#include "ProtocolMemo.h"
#include "ProtocolOfficial.h"
#include "ProtocolTotals.h"
#include "RadioGroup.h"
#include "RecoveryFileKind.h"
#include "RegularFile.h"
#include "ShortDate.h"
#include "Today.h"

#include <QCheckBox>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace kalvix {

namespace {

QString askWithFileDialog(QWidget *parent, ProtocolFileKind kind, const QString &proposed)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ProtocolFileDialog"));
    switch (kind) {
    case ProtocolFileKind::SaveText:
        dialog.setWindowTitle(QStringLiteral("Сохранить протокол"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(
            { QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("Все файлы (*)") });
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        break;
    case ProtocolFileKind::OpenText:
        dialog.setWindowTitle(QStringLiteral("Открыть протокол"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(
            { QStringLiteral("Текстовые файлы (*.txt)"), QStringLiteral("Все файлы (*)") });
        break;
    case ProtocolFileKind::SavePdf:
        dialog.setWindowTitle(QStringLiteral("Сохранить протокол в PDF"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        break;
    }
    // In the folder of the file proposed, else where the user last chose a file.
    StartFileDialog(&dialog, proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    KeepFileDialogChoice(chosen);
    return chosen;
}

// The least the protocol shows: the head, the rule and three periods, or the last periods
// with the result line.
constexpr int kProtocolLinesShown = 5;

// The height of a memo whose viewport holds `lines` whole lines of its font: its frame, the
// document's margins and the horizontal scroll bar it always has.
int ProtocolMemoHeightForLines(const QPlainTextEdit *memo, int lines)
{
    const auto margin = static_cast<int>(std::ceil(memo->document()->documentMargin()));
    return lines * memo->fontMetrics().lineSpacing() + 2 * margin + 2 * memo->frameWidth()
        + memo->horizontalScrollBar()->sizeHint().height() + 1;
}

} // namespace

ServicePage::ServicePage(QWidget *parent)
    : NotebookPage(parent)
{
    setObjectName(QStringLiteral("TabSheet4"));
    FAskProtocolFileName = [this](ProtocolFileKind kind, const QString &proposed) {
        return askWithFileDialog(window(), kind, proposed);
    };
}

void ServicePage::createControls()
{
    QWidget *page = this;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(0);

    auto *input = new QGroupBox(QStringLiteral("Ввод данных : "), page);
    input->setObjectName(QStringLiteral("GroupBox5"));
    auto *inputLayout = new QHBoxLayout(input);
    inputLayout->setContentsMargins(6, 0, 6, 2);
    inputLayout->setSpacing(4);
    auto *dates = new QGridLayout;
    dates->setVerticalSpacing(1);
    auto *label21 = new QLabel(QStringLiteral("Нач.Дата = "), input);
    label21->setObjectName(QStringLiteral("Label21"));
    auto *label22 = new QLabel(QStringLiteral("Кон.Дата = "), input);
    label22->setObjectName(QStringLiteral("Label22"));
    EditDate1 = new QLineEdit(input);
    EditDate1->setObjectName(QStringLiteral("EditDate1"));
    EditDate1->setToolTip(QStringLiteral("Начальная Дата одного непрерывного периода"));
    EditDate2 = new QLineEdit(input);
    EditDate2->setObjectName(QStringLiteral("EditDate2"));
    EditDate2->setToolTip(QStringLiteral("Конечная Дата одного непрерывного периода"));
    EditDate1->setFixedWidth(90);
    EditDate2->setFixedWidth(90);
    dates->addWidget(label21, 0, 0);
    dates->addWidget(EditDate1, 0, 1);
    dates->addWidget(label22, 1, 0);
    dates->addWidget(EditDate2, 1, 1);
    inputLayout->addLayout(dates);

    RadioGroup3 = new TRadioGroup(QStringLiteral("Период : "),
        { QStringLiteral("Прибавить"), QStringLiteral("Вычесть") }, input);
    RadioGroup3->setObjectName(QStringLiteral("RadioGroup3"));
    RadioGroup3->setToolTip(QStringLiteral("Тип операции (прибавить или вычесть заданный период)"));
    RadioGroup3->setItemIndex(0);
    inputLayout->addWidget(RadioGroup3);

    CheckBox2 = new QCheckBox(QStringLiteral("Год за полтора"), input);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setToolTip(QStringLiteral("Для районов крайнего севера"));
    CheckBox2->setFocusPolicy(Qt::ClickFocus);
    // The employee goes under the check box, in the room the two date rows leave there.
    auto *choices = new QGridLayout;
    choices->setVerticalSpacing(1);
    choices->setHorizontalSpacing(4);
    choices->addWidget(CheckBox2, 0, 0, 1, 2, Qt::AlignLeft);
    auto *employeeLabel = new QLabel(QStringLiteral("Сотрудник"), input);
    employeeLabel->setObjectName(QStringLiteral("LabelEmployee"));
    EditEmployee = new QLineEdit(input);
    EditEmployee->setObjectName(QStringLiteral("EditEmployee"));
    EditEmployee->setToolTip(QStringLiteral(
        "Сотрудник, чей стаж считается: сохраняется с протоколом, стоит в заголовке печати и PDF"));
    EditEmployee->setMinimumWidth(60);
    employeeLabel->setBuddy(EditEmployee);
    choices->addWidget(employeeLabel, 1, 0);
    choices->addWidget(EditEmployee, 1, 1);
    choices->setColumnStretch(1, 1);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(1);
    BitBtn8 = NewButton(input, QStringLiteral("BitBtn8"), QStringLiteral("Ввод (Enter)"),
        QStringLiteral("Внести период в протокол для расчета"), ButtonIcon(ButtonPicture::Enter));
    BitBtn9 = NewButton(input, QStringLiteral("BitBtn9"), QStringLiteral("Расчет"),
        QStringLiteral("Сделать Расчет."), ButtonIcon(ButtonPicture::Totals));
    BitBtn9->setFocusPolicy(Qt::ClickFocus);
    buttons->addWidget(BitBtn8);
    buttons->addWidget(BitBtn9);
    // Width beyond the start size goes to the employee's name.
    inputLayout->addLayout(choices, 1);
    inputLayout->addLayout(buttons);
    layout->addWidget(input);

    auto *protocol = new QGroupBox(QStringLiteral("Протокол расчета : "), page);
    protocol->setObjectName(QStringLiteral("GroupBox6"));
    auto *protocolLayout = new QVBoxLayout(protocol);
    protocolLayout->setContentsMargins(2, 0, 2, 2);
    Memo1 = new QPlainTextEdit(protocol);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    SetUpProtocolMemo(Memo1);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Never fewer than five lines of the protocol: where the fonts need more room than the
    // window's start size leaves, the window grows rather than the protocol shrink.
    Memo1->setMinimumHeight(ProtocolMemoHeightForLines(Memo1, kProtocolLinesShown));
    protocolLayout->addWidget(Memo1);
    layout->addWidget(protocol, 1);

    auto *result = new QGroupBox(QStringLiteral("Результат :  "), page);
    result->setObjectName(QStringLiteral("GroupBox7"));
    auto *resultRows = new QVBoxLayout(result);
    resultRows->setContentsMargins(6, 0, 6, 2);
    resultRows->setSpacing(1);
    auto *resultLayout = new QHBoxLayout;
    resultRows->addLayout(resultLayout);
    auto *label23 = new QLabel(QStringLiteral("Дней = "), result);
    label23->setObjectName(QStringLiteral("Label23"));
    auto *label24 = new QLabel(QStringLiteral("Годы/Месяцы/Дни = "), result);
    label24->setObjectName(QStringLiteral("Label24"));
    EditCDays = new QLineEdit(result);
    EditCDays->setObjectName(QStringLiteral("EditCDays"));
    EditCDays->setToolTip(QStringLiteral("Результат :  Общее количество дней"));
    EditYMD = new QLineEdit(result);
    EditYMD->setObjectName(QStringLiteral("EditYMD"));
    EditYMD->setToolTip(QStringLiteral("Результат :  Общее количество лет/меясцев/дней"));
    for (QLineEdit *edit : { EditCDays, EditYMD }) {
        SetFieldState(edit, true);
        edit->setFocusPolicy(Qt::ClickFocus);
        edit->setFixedWidth(90);
    }
    BitBtn10 = NewButton(result, QStringLiteral("BitBtn10"), QStringLiteral("Очистить протокол"),
        QString(), ButtonIcon(ButtonPicture::Clear));
    BitBtn10->setFocusPolicy(Qt::ClickFocus);
    resultLayout->addWidget(label23);
    resultLayout->addWidget(EditCDays);
    resultLayout->addWidget(label24);
    resultLayout->addWidget(EditYMD);
    resultLayout->addStretch(1);
    resultLayout->addWidget(BitBtn10);

    // The official figures on a row of their own under the protocol's totals.
    auto *officialLayout = new QHBoxLayout;
    resultRows->addLayout(officialLayout);
    auto *officialLabel = new QLabel(QStringLiteral("Стаж по правилам = "), result);
    officialLabel->setObjectName(QStringLiteral("LabelOfficialYMD"));
    auto *sickPayLabel = new QLabel(QStringLiteral("Пособие = "), result);
    sickPayLabel->setObjectName(QStringLiteral("LabelSickPay"));
    EditOfficialYMD = new QLineEdit(result);
    EditOfficialYMD->setObjectName(QStringLiteral("EditOfficialYMD"));
    EditOfficialYMD->setToolTip(OfficialLengthHint());
    EditSickPay = new QLineEdit(result);
    EditSickPay->setObjectName(QStringLiteral("EditSickPay"));
    EditSickPay->setToolTip(SickPayHint());
    for (QLineEdit *edit : { EditOfficialYMD, EditSickPay }) {
        SetFieldState(edit, true);
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    EditOfficialYMD->setFixedWidth(130);
    FitSickPayField(EditSickPay);
    officialLayout->addWidget(officialLabel);
    officialLayout->addWidget(EditOfficialYMD);
    officialLayout->addWidget(sickPayLabel);
    officialLayout->addWidget(EditSickPay);
    // The warning belongs to the totals it doubts, and on their row it costs the protocol
    // none of its lines: one line, cut to the room the row leaves, whole in its hint.
    LabelOverlapWarning = new TElidedLabel(result);
    LabelOverlapWarning->setObjectName(QStringLiteral("LabelOverlapWarning"));
    QPalette warningPalette = LabelOverlapWarning->palette();
    warningPalette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    LabelOverlapWarning->setPalette(warningPalette);
    LabelOverlapWarning->hide();
    officialLayout->addWidget(LabelOverlapWarning, 1);
    // Takes the row's free room only while the warning is hidden: the fields stay left.
    officialLayout->addStretch(0);
    layout->addWidget(result);

    connect(BitBtn8, &QPushButton::clicked, this, Guarded(this, &ServicePage::BitBtn8Click));
    connect(BitBtn9, &QPushButton::clicked, this, Guarded(this, &ServicePage::BitBtn9Click));
    connect(BitBtn10, &QPushButton::clicked, this, Guarded(this, &ServicePage::BitBtn10Click));
    connect(Memo1, &QWidget::customContextMenuRequested, this,
        Guarded(this, &ServicePage::showProtocolMemoMenu));
    // The employee belongs to the protocol: a new name is a change to save.
    connect(EditEmployee, &QLineEdit::textEdited, this,
        [this] { RunGuarded([this] { Memo1->document()->setModified(true); }); });
    // The protocol starts with its head, as after "Очистить протокол".
    WriteProtocolHead();
}

void ServicePage::showEvent(QShowEvent *event)
{
    NotebookPage::showEvent(event);
    if (!FRoomMade && isBuilt()) {
        FRoomMade = true;
        RunGuarded([this] { makeRoomForTheProtocol(); });
    }
}

void ServicePage::makeRoomForTheProtocol()
{
    // The window's smallest size is the classic one, which this page's controls outgrow with
    // fonts larger than the usual ones: when the page is first shown, the window grows once
    // by what the page lacks, so that the protocol keeps its five lines.
    QWidget *frame = window();
    if (frame == this || frame->isMaximized() || frame->isFullScreen())
        return;
    const int lacking = layout()->minimumSize().height() - height();
    if (lacking > 0)
        frame->resize(frame->width(), frame->height() + lacking);
}

void ServicePage::showProtocolMemoMenu(const QPoint &pos)
{
    // The memo's own editing items, then the protocol's.
    QMenu *menu = TPopupMenu::FromStandardMenu(Memo1->createStandardContextMenu(), Memo1);
    menu->setObjectName(QStringLiteral("Memo1Menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addActions(FProtocolActions);
    menu->popup(Memo1->viewport()->mapToGlobal(pos));
}

void ServicePage::BitBtn8Click()
{
    build();
    const ProtocolEntry entry = EnterProtocolPeriod(Memo1, EditDate1->text(), EditDate2->text(),
        RadioGroup3->ItemIndex(), CheckBox2->isChecked(), FPeriodCount);
    if (entry.accepted) {
        FPeriodCount = entry.periodCount;
        EditDate1->setText(entry.editDate1);
        EditDate2->setText(entry.editDate2);
    } else {
        ShowErrorBox(window(), entry.message);
    }
    (entry.focus == EntryFocus::EditDate2 ? EditDate2 : EditDate1)->setFocus();
}

void ServicePage::BitBtn9Click()
{
    // Read before the run, as the run reads them: the same periods in both totals.
    const OfficialTexts official = OfficialTextsOf(ProtocolMemoLines(Memo1));
    const ProtocolTotalsTexts totals = RunProtocolTotals(Memo1);
    EditCDays->setText(totals.editCDays);
    EditYMD->setText(totals.editYMD);
    EditOfficialYMD->setText(official.length);
    EditSickPay->setText(official.sickPay);
    LabelOverlapWarning->setFullText(official.overlapWarning);
    LabelOverlapWarning->setVisible(!official.overlapWarning.isEmpty());
}

bool ServicePage::TotalsAreCurrent() const
{
    // "Расчет" on a copy of the memo: current when it would change neither the protocol's
    // lines nor a figure of the page.
    QPlainTextEdit copy;
    const QStringList blocks = ProtocolMemoBlocks(Memo1);
    SetProtocolMemoBlocks(&copy, blocks);
    const OfficialTexts official = OfficialTextsOf(ProtocolMemoLines(Memo1));
    const ProtocolTotalsTexts totals = RunProtocolTotals(&copy);
    return ProtocolMemoBlocks(&copy) == blocks && totals.editCDays == EditCDays->text()
        && totals.editYMD == EditYMD->text() && official.length == EditOfficialYMD->text()
        && official.sickPay == EditSickPay->text()
        && official.overlapWarning == LabelOverlapWarning->text();
}

void ServicePage::BringTotalsUpToDate()
{
    // A protocol of no period and no result line has no totals to disagree with: it is not
    // given a result of nothing.
    const std::vector<std::string> lines = ProtocolMemoCp1251Lines(Memo1);
    if (!HoldsPeriods(lines) && std::none_of(lines.begin(), lines.end(), IsResultBlockLine))
        return;
    if (TotalsAreCurrent())
        return;
    // A protocol whose lines stay as they were (only the fields were behind, as after
    // opening a totalled file) holds nothing new to save.
    const QStringList before = ProtocolMemoBlocks(Memo1);
    const bool modified = Memo1->document()->isModified();
    BitBtn9Click();
    if (ProtocolMemoBlocks(Memo1) == before)
        Memo1->document()->setModified(modified);
}

void ServicePage::clearOfficialTotals()
{
    EditOfficialYMD->clear();
    EditSickPay->clear();
    LabelOverlapWarning->setFullText(QString());
    LabelOverlapWarning->hide();
}

void ServicePage::BitBtn10Click()
{
    if (ProtocolMemoIsEmpty(Memo1))
        return;
    if (!ConfirmOkCancel(window(), QStringLiteral("Вы действительно желаете очистить протокол ?")))
        return;
    WriteProtocolHead();
    // A new protocol is mostly another person's: no name of the last one may reach its
    // papers. The protocol's own totals keep their texts; the official ones go with it.
    EditEmployee->clear();
    clearOfficialTotals();
}

void ServicePage::WriteProtocolHead()
{
    WriteProtocolMemoHead(Memo1);
    FPeriodCount = 0;
    // A protocol of the head alone holds nothing to save.
    Memo1->document()->setModified(false);
}

QString ServicePage::proposedProtocolFile(const QString &suffix) const
{
    const QString employee = EmployeeName(EditEmployee->text());
    const QFileInfo last(FProtocolFileName);
    if (employee.isEmpty() || (!FProtocolFileName.isEmpty() && employee == FProtocolFileEmployee)) {
        if (FProtocolFileName.isEmpty() || suffix == QStringLiteral(".txt"))
            return FProtocolFileName;
        return last.path() + QLatin1Char('/') + last.completeBaseName() + suffix;
    }
    const QString name = EmployeeFileName(employee, suffix);
    return FProtocolFileName.isEmpty() ? name : last.path() + QLatin1Char('/') + name;
}

bool ServicePage::SaveProtocol()
{
    const QString path = FAskProtocolFileName(
        ProtocolFileKind::SaveText, proposedProtocolFile(QStringLiteral(".txt")));
    if (path.isEmpty())
        return false;
    BringTotalsUpToDate();
    const QString employee = EmployeeName(EditEmployee->text());
    const QStringList blocks = ProtocolFileBlocks(ProtocolMemoBlocks(Memo1), employee);
    // A file the opening would refuse is not written: the limits count every line the save
    // writes, the results and the employee's line included.
    const ProtocolReadResult fits = ProtocolBlocksFitAFile(blocks);
    if (fits != ProtocolReadResult::Read) {
        ShowErrorBox(window(),
            QStringLiteral("Протокол не сохранён в файл %1: %2, и такой файл не открылся бы. "
                           "Удалите лишнее и сохраните снова.")
                .arg(DisplayPath(path),
                    fits == ProtocolReadResult::TooManyLines
                        ? QStringLiteral("в нём больше 100 000 строк")
                        : QStringLiteral("в нём есть строка длиннее 64 КБ")));
        return false;
    }
    if (!WriteProtocolFile(path, blocks)) {
        ShowErrorBox(window(), FileWriteMessage(path));
        return false;
    }
    FProtocolFileName = path;
    FProtocolFileEmployee = employee;
    Memo1->document()->setModified(false);
    return true;
}

void ServicePage::NSaveProtocolClick()
{
    build();
    SaveProtocol();
}

void ServicePage::NOpenProtocolClick()
{
    build();
    const QString path = FAskProtocolFileName(ProtocolFileKind::OpenText, FProtocolFileName);
    if (path.isEmpty())
        return;
    QStringList blocks;
    const ProtocolReadResult read = ReadProtocolFile(path, blocks);
    if (read != ProtocolReadResult::Read) {
        ShowErrorBox(window(), ProtocolReadMessage(path, read));
        return;
    }
    if (HoldsPeriods(ProtocolMemoCp1251Lines(Memo1))
        && !ConfirmOkCancel(window(), QStringLiteral("Заменить текущий протокол?")))
        return;
    FProtocolFileEmployee = showProtocolBlocks(std::move(blocks));
    clearOfficialTotals();
    FProtocolFileName = path;
    Memo1->document()->setModified(false);
}

QString ServicePage::showProtocolBlocks(QStringList blocks)
{
    const QString employee = TakeProtocolEmployee(blocks);
    SetProtocolMemoBlocks(Memo1, blocks);
    EditEmployee->setText(employee);
    EditEmployee->setCursorPosition(0); // a long name shows its beginning
    // The next entry goes on from the numbers read.
    FPeriodCount = LargestPeriodNumber(ProtocolMemoCp1251Lines(Memo1));
    return employee;
}

void ServicePage::NPrintProtocolClick()
{
    build();
    BringTotalsUpToDate();
    const QString employee = EmployeeName(EditEmployee->text());
    const QStringList lines = ProtocolMemoLines(Memo1);
    const QString date = ShortDateText(ProgramToday());
    const QFont font = Memo1->font();
    PrintPreviewRequest preview;
    preview.objectName = QStringLiteral("ProtocolPrintPreview");
    preview.windowTitle = QStringLiteral("Печать протокола");
    preview.documentName = ProtocolTitle(employee);
    preview.setUpPage = SetUpProtocolPage;
    preview.paint = [&lines, &font, &date, &employee](QPagedPaintDevice *device) {
        PaintProtocol(device, lines, font, date, employee);
    };
    ShowPrintPreview(window(), preview);
}

void ServicePage::NExportPdfClick()
{
    build();
    const QString path = FAskProtocolFileName(
        ProtocolFileKind::SavePdf, proposedProtocolFile(QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;
    BringTotalsUpToDate();
    if (!WriteProtocolPdf(path, ProtocolMemoLines(Memo1), Memo1->font(),
            ShortDateText(ProgramToday()), EmployeeName(EditEmployee->text())))
        ShowErrorBox(window(), FileWriteMessage(path));
}

void ServicePage::NCheckOverlapsClick()
{
    build();
    ShowInformationBox(window(), ProtocolOverlapReport(Memo1));
}

bool ServicePage::ProtocolMayClose()
{
    if (!isBuilt() || !Memo1->document()->isModified())
        return true;
    // No one may be there to answer: the protocol is kept for the next start instead.
    if (BoxesGoToStandardError()) {
        KeepProtocolForRecovery();
        return true;
    }
    switch (ConfirmYesNoCancel(window(), QStringLiteral("Сохранить протокол?"))) {
    case ConfirmAnswer::Yes:
        return SaveProtocol();
    case ConfirmAnswer::No:
        return true;
    case ConfirmAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace kalvix

namespace kalvix {

bool ServicePage::KeepProtocolForRecovery()
{
    build();
    if (FRecoveryFolder.isEmpty()) {
        std::fprintf(stderr, "%s\n", "Протокол не сохранён: нет папки для его восстановления.");
        return false;
    }
    // A name of its own: a recovery file not yet offered back is never overwritten.
    const QString path = RecoveryFilePath(FRecoveryFolder, QDateTime::currentDateTime());
    // With its employee, as a saved protocol holds it.
    const bool kept = !RecoveryFileKind::isTaken(path)
        && WriteProtocolFile(path,
            ProtocolFileBlocks(ProtocolMemoBlocks(Memo1), EmployeeName(EditEmployee->text())));
    const QString message = kept
        ? QStringLiteral("Протокол не был сохранён; он записан в файл %1 и будет предложен для "
                         "восстановления при следующем запуске.")
              .arg(DisplayPath(path))
        : FileWriteMessage(path);
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    std::fflush(stderr);
    return kept;
}

void ServicePage::offerUnreadableRecoveryForDeletion(const QString &path, ProtocolReadResult read)
{
    OfferUnreadableFileForDeletion(window(), path, [&](const QString &kept) {
        return ProtocolReadMessage(path, read)
            + QStringLiteral(" Удалить этот файл восстановления протокола? Если нет, он "
                             "останется под именем %1 и больше не будет предлагаться.")
                  .arg(DisplayPath(kept));
    });
}

void ServicePage::OfferRecoveredProtocol()
{
    if (FRecoveryFolder.isEmpty() || BoxesGoToStandardError())
        return;
    RemoveLeftoverSaveFiles(FRecoveryFolder);
    for (const QString &path : RecoveryFiles(FRecoveryFolder)) {
        QStringList blocks;
        const ProtocolReadResult read
            = ReadProtocolFile(path, blocks, ProtocolFileOrigin::OwnRecovery);
        if (read != ProtocolReadResult::Read) {
            offerUnreadableRecoveryForDeletion(path, read);
            if (BoxesGoToStandardError())
                return;
            continue;
        }
        const QDateTime time = RecoveryFileTime(QFileInfo(path).fileName());
        const ConfirmAnswer answer = ConfirmYesNo(window(),
            QStringLiteral("Восстановить несохранённый протокол от %1 %2?")
                .arg(ShortDateText(time.date()), time.time().toString(QStringLiteral("HH:mm:ss"))));
        // A box closed by a signal, or without an answer: offered again next time.
        if (BoxesGoToStandardError() || answer == ConfirmAnswer::Cancel)
            return;
        if (answer == ConfirmAnswer::Yes) {
            build();
            showProtocolBlocks(std::move(blocks));
            FProtocolFileEmployee.clear();
            FProtocolFileName.clear();
            // Saved nowhere yet: the close asks about it, and a signal keeps it again.
            Memo1->document()->setModified(true);
            QFile::remove(path);
            emit pageWanted();
            return;
        }
        QFile::remove(path);
    }
}

} // namespace kalvix
