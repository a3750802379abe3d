#pragma once

// The "Стаж" page: length of service as a protocol of periods in Memo1, entered one at a
// time and totalled on request, with the official length of service and the sick-pay
// percentage beside the totals; the protocol saved with its employee, opened, printed,
// written as PDF, checked for overlapping periods, and kept for recovery when a close
// finds no one to ask.

#include "NotebookPage.h"

#include <QList>
#include <QStringList>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPoint;
class QPushButton;

namespace kalvix {

enum class ProtocolReadResult;

class TElidedLabel;
class TRadioGroup;

// What a file dialog of the "Стаж" page asks for.
enum class ProtocolFileKind {
    SaveText, // "Сохранить протокол…"
    OpenText, // "Открыть протокол…"
    SavePdf, // "Сохранить протокол в PDF…"
};

class ServicePage : public NotebookPage
{
    Q_OBJECT

public:
    explicit ServicePage(QWidget *parent = nullptr);

    // The protocol's actions of the window's menu, listed again in the memo's own menu.
    void setProtocolActions(QList<QAction *> actions) { FProtocolActions = std::move(actions); }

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
    // Whether "Расчет" would change nothing now: neither a line of the protocol nor the
    // totals, the official figures or the overlap warning shown beside it.
    bool TotalsAreCurrent() const;
    // Runs "Расчет" unless the totals are current. Printing, the PDF and saving do it first,
    // so that no paper or file carries a result line of other lines than its own, or a
    // figure on the page that differs from the paper's.
    void BringTotalsUpToDate();
    // Before the window closes: asks about a protocol changed since it was last saved or
    // opened; false keeps the window open. In a close by a signal nothing is asked: the
    // protocol goes into a recovery file (KeepProtocolForRecovery). A page never built
    // holds no protocol to ask about.
    bool ProtocolMayClose();
    // Writes the protocol into a new recovery file of the recovery folder; false, said on
    // the standard error stream, when there is none or the write failed.
    bool KeepProtocolForRecovery();
    // After the start-up: offers each recovery file back, newest first, once ("Yes"
    // restores it as an unsaved protocol and asks for the page to be shown, "No" deletes
    // it). One that cannot be read is offered once for deletion ("No" keeps it under a name
    // that is not offered again).
    void OfferRecoveredProtocol();
    // The user's own folder of recovery files, ending in a separator; empty (as in the
    // window tests) keeps none and offers none.
    void setRecoveryFolder(const QString &folder) { FRecoveryFolder = folder; }

    // The running number of the last period written into the protocol.
    int PeriodCount() const { return FPeriodCount; }

    // Asks for the file to save the protocol to or to open, proposing a name; an empty
    // answer is a cancel. It shows a QFileDialog; tests put their own answer here.
    std::function<QString(ProtocolFileKind kind, const QString &proposed)> FAskProtocolFileName;

signals:
    // A recovered protocol is back in the memo: the page is to be shown.
    void pageWanted();

protected:
    void createControls() override;
    void showEvent(QShowEvent *event) override;

private:
    void offerUnreadableRecoveryForDeletion(const QString &path, ProtocolReadResult read);
    void showProtocolMemoMenu(const QPoint &pos);
    void makeRoomForTheProtocol();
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

    int FPeriodCount = 0;
    // The protocol file last saved or opened: the next file dialog proposes it.
    QString FProtocolFileName;
    // The employee as that file holds it.
    QString FProtocolFileEmployee;
    QString FRecoveryFolder;
    QList<QAction *> FProtocolActions;
    bool FRoomMade = false;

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
    TElidedLabel *LabelOverlapWarning = nullptr;
};

} // namespace kalvix
