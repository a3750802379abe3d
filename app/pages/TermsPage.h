#pragma once

// The "Сроки" page: the date questions of the Labour Code that a personnel clerk answers
// every day, over the work calendar. On the left the list of questions (TermsList), on the
// right the chosen question's form and under it its answer (TermsAnswer), which follows the
// form as it is filled: the results, what is still missing, how they were counted and the
// articles. The answer can be copied, printed through the program's preview and saved as
// PDF, with the question's inputs and the date of the calculation, on one page.
//
// The rules are the engine's (terms/); the page only reads its fields, asks the engine and
// writes the answer. It is built when it is first shown, so that a start that never opens it
// pays nothing for it.
//
// The window gives it:
// - its work calendar, as a function that returns the DayKindSource to answer from now;
// - Today (the program's today) and CalendarDate (the calendar page's date), which the
//   date fields' right-click menu puts in; without CalendarDate its item is not shown;
// - AskPdfFileName, the seam that asks where to save the PDF (a QFileDialog by default);
// - F1: the page's help section is kHelpAnchor.

#include "DayKind.h"
#include "TermsAnswer.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPagedPaintDevice;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QTableWidget;
class QTextDocument;
class QTimer;

namespace kalvix {

class TPopupMenu;

class TermsPage : public QWidget
{
    Q_OBJECT

public:
    using CalendarSource = std::function<const DayKindSource &()>;

    explicit TermsPage(CalendarSource calendar, QWidget *parent = nullptr);
    ~TermsPage() override;

    static constexpr char kHelpAnchor[] = "terms";

    std::function<QDate()> Today = [] { return QDate::currentDate(); };
    std::function<QDate()> CalendarDate;
    // An empty answer is a cancel.
    std::function<QString(const QString &proposed)> AskPdfFileName;

    // Builds the controls now, if the page was never shown.
    void ensureBuilt();

    // The answer as its lines stand, and the whole document that is copied, printed and
    // saved: the question, its inputs, the date of the calculation and the answer.
    QStringList answerLines() const;
    QString documentText() const;

    void copyAnswer();
    void printAnswer();
    void saveAnswerPdf();
    // The printed page: one function for the preview, the printer and the PDF.
    void paintAnswer(QPagedPaintDevice *device) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One question: its title in the list, its form and how its answer is made.
    struct Question
    {
        QString title;
        QWidget *form = nullptr;
        std::function<terms::TermAnswer()> answer;
        // The inputs as the printed page names them: a label and a way to read the value.
        std::vector<std::pair<QString, std::function<QString()>>> inputs;
        int gridRow = -1; // where the form's next field goes
        int gridColumn = 0;
    };

    void build();
    QWidget *newForm(Question &question, const QString &objectName);
    QLineEdit *addDateField(Question &question, const QString &name, const QString &label);
    QSpinBox *addNumberField(Question &question, const QString &name, const QString &label,
        int minimum, int maximum, int value);
    QCheckBox *addCheckField(Question &question, const QString &name, const QString &label);
    // A wide list stands alone on its row, so that it widens no column of the others.
    QComboBox *addChoiceField(Question &question, const QString &name, const QString &label,
        const QStringList &items, bool wide = true);
    // A field and its label on the form's next row, or beside the last field when m_sameRow
    // was set before the field was added.
    void addRow(Question &question, const QString &label, QWidget *field);
    void showForm(int row);

    void addLeaveQuestion();
    void addDismissalLeaveQuestion();
    void addCompensationQuestion();
    void addTermQuestion();
    void addResignationQuestion();
    void addProbationQuestion();
    void addReductionQuestion();
    void addDisciplineQuestion();
    void addMaternityQuestion();
    void addChildCareQuestion();

    // A date field's date; none when it is empty or no date (then noted for the answer).
    std::optional<CivilDate> readDate(const QLineEdit *field);
    void refreshAnswer();
    void showDateMenu(QLineEdit *field, const QPoint &pos);
    std::unique_ptr<QTextDocument> answerDocument() const;

    CalendarSource m_calendar;
    bool m_built = false;
    std::vector<Question> m_questions;
    QStringList m_unreadable; // the date texts of the last answer that are no dates

    QListWidget *m_list = nullptr;
    QScrollArea *m_formArea = nullptr;
    QStackedWidget *m_forms = nullptr;
    bool m_sameRow = false;
    bool m_wideField = false;
    QPlainTextEdit *m_answer = nullptr;
    TPopupMenu *m_dateMenu = nullptr;
    QLineEdit *m_menuField = nullptr;
    QTableWidget *m_excluded = nullptr;
    // While the data folder keeps back a year the answer needs, the page asks again now and
    // then, so that the answer comes once the folder does.
    QTimer *m_askAgain = nullptr;
};

// What the answer says when the data folder did not give a year's holidays in time and
// nothing read before stands in for them: no date.
QString FolderNotAnsweringTermMessage(int year);

} // namespace kalvix
