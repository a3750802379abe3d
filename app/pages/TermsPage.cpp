#include "TermsPage.h"

#include "CompensationTerms.h"
#include "Cp1251Codec.h"
#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "LabourCodeTerms.h"
#include "LeaveTerms.h"
#include "MessageBoxes.h"
#include "PdfFile.h"
#include "PopupMenu.h"
#include "PrintPreview.h"
#include "ShortDate.h"
#include "TermsCalendar.h"
#include "__Date.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kalvix {

namespace {

QString fromCp1251(const std::string &text)
{
    return QStringFromCp1251(text);
}

const QStringList &excludedKindTexts()
{
    static const QStringList texts = { QStringLiteral("Без сохранения зарплаты"),
        QStringLiteral("По уходу за ребенком"), QStringLiteral("Прогул") };
    return texts;
}

constexpr terms::ExcludedKind kExcludedKinds[] = { terms::ExcludedKind::UnpaidLeave,
    terms::ExcludedKind::ChildCare, terms::ExcludedKind::Absence };

} // namespace

TermsPage::TermsPage(CalendarSource calendar, QWidget *parent)
    : QWidget(parent)
    , m_calendar(std::move(calendar))
{
    setObjectName(QStringLiteral("TermsPage"));
}

TermsPage::~TermsPage() = default;

void TermsPage::showEvent(QShowEvent *event)
{
    // Shown again, it answers anew: the calendar may have changed meanwhile (a day marked on
    // "Праздники", a year file saved by another copy).
    RunGuarded([this] {
        if (m_built)
            refreshAnswer();
        else
            ensureBuilt();
    });
    QWidget::showEvent(event);
}

void TermsPage::ensureBuilt()
{
    if (m_built)
        return;
    m_built = true;
    build();
    // Made while the page is being shown: children added to a shown widget stay hidden
    // until they are shown themselves.
    if (isVisible()) {
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                child->show();
        }
    }
}

void TermsPage::build()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("TermsSplitter"));
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    m_list = new QListWidget(splitter);
    m_list->setObjectName(QStringLiteral("TermsList"));
    m_list->setWordWrap(true);
    m_list->setMinimumWidth(130);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(2);
    // The form keeps the height it needs; the answer takes the rest. A page too narrow for
    // the form scrolls it sideways.
    m_formArea = new QScrollArea(right);
    m_formArea->setObjectName(QStringLiteral("TermsFormArea"));
    m_formArea->setWidgetResizable(true);
    m_formArea->setFrameShape(QFrame::NoFrame);
    m_formArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_forms = new QStackedWidget;
    m_forms->setObjectName(QStringLiteral("TermsForms"));
    m_formArea->setWidget(m_forms);
    m_answer = new QPlainTextEdit(right);
    m_answer->setObjectName(QStringLiteral("TermsAnswer"));
    m_answer->setReadOnly(true);
    m_answer->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_answer->setMinimumHeight(m_answer->fontMetrics().lineSpacing() * 4);
    rightLayout->addWidget(m_formArea);
    rightLayout->addWidget(m_answer, 1);

    auto *buttons = new QHBoxLayout;
    auto *copy = new QPushButton(QStringLiteral("Копировать"), right);
    copy->setObjectName(QStringLiteral("TermsCopy"));
    copy->setToolTip(QStringLiteral("Скопировать ответ в буфер обмена"));
    auto *print = new QPushButton(QStringLiteral("Печать…"), right);
    print->setObjectName(QStringLiteral("TermsPrint"));
    print->setToolTip(QStringLiteral("Напечатать ответ с исходными данными"));
    auto *pdf = new QPushButton(QStringLiteral("Сохранить в PDF…"), right);
    pdf->setObjectName(QStringLiteral("TermsSavePdf"));
    pdf->setToolTip(QStringLiteral("Сохранить ответ с исходными данными в файл PDF"));
    buttons->addWidget(copy);
    buttons->addWidget(print);
    buttons->addWidget(pdf);
    buttons->addStretch();
    rightLayout->addLayout(buttons);

    splitter->addWidget(m_list);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({ 155, 415 });

    // A menu of the window's own kind, as the date fields of "Вычисления" have, so that the
    // help names its items with the window's other menus.
    m_dateMenu = new TPopupMenu(this);
    m_dateMenu->setObjectName(QStringLiteral("TermsDateMenu"));
    QAction *today = m_dateMenu->addItem(QStringLiteral("TermsToday"), QStringLiteral("Сегодня"),
        QKeySequence(), {}, Qt::WidgetShortcut);
    QAction *calendarDate = m_dateMenu->addItem(QStringLiteral("TermsCalendarDate"),
        QStringLiteral("Дата с календаря"), QKeySequence(), {}, Qt::WidgetShortcut);
    connect(today, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            if (m_menuField)
                m_menuField->setText(ShortDateText(Today()));
        });
    });
    connect(calendarDate, &QAction::triggered, this, [this] {
        RunGuarded([this] {
            if (m_menuField && CalendarDate)
                m_menuField->setText(ShortDateText(CalendarDate()));
        });
    });

    addLeaveQuestion();
    addDismissalLeaveQuestion();
    addCompensationQuestion();
    addTermQuestion();
    addResignationQuestion();
    addProbationQuestion();
    addReductionQuestion();
    addDisciplineQuestion();
    addMaternityQuestion();
    addChildCareQuestion();

    for (const Question &question : m_questions) {
        m_list->addItem(question.title);
        m_forms->addWidget(question.form);
    }
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        RunGuarded([this, row] {
            if (row >= 0)
                showForm(row);
            refreshAnswer();
        });
    });
    connect(copy, &QPushButton::clicked, this, Guarded(this, &TermsPage::copyAnswer));
    connect(print, &QPushButton::clicked, this, Guarded(this, &TermsPage::printAnswer));
    connect(pdf, &QPushButton::clicked, this, Guarded(this, &TermsPage::saveAnswerPdf));
    m_list->setCurrentRow(0);
}

QWidget *TermsPage::newForm(Question &question, const QString &objectName)
{
    question.form = new QWidget;
    question.form->setObjectName(objectName);
    auto *grid = new QGridLayout(question.form);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // Up to two fields a row, each after its label; the rest of the width stays empty.
    grid->setColumnStretch(4, 1);
    return question.form;
}

void TermsPage::addRow(Question &question, const QString &label, QWidget *field)
{
    auto *grid = static_cast<QGridLayout *>(question.form->layout());
    if (!m_sameRow || question.gridRow < 0 || question.gridColumn >= 4) {
        ++question.gridRow;
        question.gridColumn = 0;
    }
    m_sameRow = false;
    if (label.isEmpty()) {
        // A field without a label of its own (a check box, a table) takes the whole row.
        grid->addWidget(field, question.gridRow, question.gridColumn, 1, 5 - question.gridColumn);
        question.gridColumn = 4;
        return;
    }
    auto *text = new QLabel(label + QLatin1Char(':'), question.form);
    text->setBuddy(field);
    grid->addWidget(text, question.gridRow, question.gridColumn);
    if (m_wideField) {
        // A wide field (a list of choices) alone on its row, so that it widens no column.
        grid->addWidget(field, question.gridRow, question.gridColumn + 1, 1,
            4 - question.gridColumn, Qt::AlignLeft);
        question.gridColumn = 4;
        m_wideField = false;
        return;
    }
    grid->addWidget(field, question.gridRow, question.gridColumn + 1, Qt::AlignLeft);
    question.gridColumn += 2;
}

void TermsPage::showForm(int row)
{
    // The stack is as high as the form shown, not as the highest of them.
    for (int i = 0; i < m_forms->count(); ++i)
        m_forms->widget(i)->setSizePolicy(
            QSizePolicy::Preferred, i == row ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_forms->setCurrentIndex(row);
    QWidget *form = m_forms->widget(row);
    const int height = form->sizeHint().height();
    m_formArea->setMaximumHeight(height + 2 * m_formArea->frameWidth());
    m_formArea->setMinimumHeight(height + 2 * m_formArea->frameWidth());
    m_forms->adjustSize();
}

QLineEdit *TermsPage::addDateField(Question &question, const QString &name, const QString &label)
{
    auto *field = new QLineEdit(question.form);
    field->setObjectName(name);
    field->setPlaceholderText(QStringLiteral("дд.мм.гггг"));
    field->setToolTip(QStringLiteral("Дата: дд.мм.гггг или дд.мм.гг; правая кнопка — «Сегодня»"));
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 14);
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this,
        [this, field](const QPoint &pos) { RunGuarded([&] { showDateMenu(field, pos); }); });
    connect(field, &QLineEdit::textChanged, this, Guarded(this, &TermsPage::refreshAnswer));
    addRow(question, label, field);
    question.inputs.emplace_back(label, [field] { return field->text().trimmed(); });
    return field;
}

QSpinBox *TermsPage::addNumberField(Question &question, const QString &name, const QString &label,
    int minimum, int maximum, int value)
{
    auto *field = new QSpinBox(question.form);
    field->setObjectName(name);
    field->setRange(minimum, maximum);
    field->setValue(value);
    connect(field, &QSpinBox::valueChanged, this, Guarded(this, &TermsPage::refreshAnswer));
    addRow(question, label, field);
    question.inputs.emplace_back(label, [field] { return QString::number(field->value()); });
    return field;
}

QCheckBox *TermsPage::addCheckField(Question &question, const QString &name, const QString &label)
{
    auto *field = new QCheckBox(label, question.form);
    field->setObjectName(name);
    connect(field, &QCheckBox::toggled, this, Guarded(this, &TermsPage::refreshAnswer));
    addRow(question, QString(), field);
    question.inputs.emplace_back(label,
        [field] { return field->isChecked() ? QStringLiteral("да") : QStringLiteral("нет"); });
    return field;
}

QComboBox *TermsPage::addChoiceField(Question &question, const QString &name, const QString &label,
    const QStringList &items, bool wide)
{
    auto *field = new QComboBox(question.form);
    field->setObjectName(name);
    field->addItems(items);
    m_wideField = wide;
    connect(field, &QComboBox::currentIndexChanged, this, Guarded(this, &TermsPage::refreshAnswer));
    addRow(question, label, field);
    question.inputs.emplace_back(label, [field] { return field->currentText(); });
    return field;
}

void TermsPage::addLeaveQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Ежегодный отпуск");
    newForm(q, QStringLiteral("LeaveForm"));
    QLineEdit *start
        = addDateField(q, QStringLiteral("LeaveStart"), QStringLiteral("Первый день отпуска"));
    m_sameRow = true;
    QSpinBox *days = addNumberField(
        q, QStringLiteral("LeaveDays"), QStringLiteral("Дней"), 1, terms::kMaxLeaveDays, 28);
    QLineEdit *sickFrom
        = addDateField(q, QStringLiteral("SickFrom"), QStringLiteral("Болезнь в отпуске с"));
    m_sameRow = true;
    QLineEdit *sickTo = addDateField(q, QStringLiteral("SickTo"), QStringLiteral("по"));
    q.inputs.back().first = QStringLiteral("Болезнь по"); // as the printed page names it
    QCheckBox *care = addCheckField(
        q, QStringLiteral("SickCare"), QStringLiteral("Больничный по уходу за членом семьи"));
    q.answer = [=, this] {
        terms::AnnualLeaveInput input;
        input.Start = readDate(start);
        input.Days = days->value();
        input.SickFrom = readDate(sickFrom);
        input.SickTo = readDate(sickTo);
        input.SickCare = care->isChecked();
        return terms::AnswerAnnualLeave(input, m_calendar());
    };
}

void TermsPage::addDismissalLeaveQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Отпуск с последующим увольнением");
    newForm(q, QStringLiteral("DismissalLeaveForm"));
    QLineEdit *start
        = addDateField(q, QStringLiteral("LeaveStart"), QStringLiteral("Первый день отпуска"));
    m_sameRow = true;
    QSpinBox *days = addNumberField(
        q, QStringLiteral("LeaveDays"), QStringLiteral("Дней"), 1, terms::kMaxLeaveDays, 28);
    q.answer = [=, this] {
        return terms::AnswerDismissalLeave({ readDate(start), days->value() }, m_calendar());
    };
}

void TermsPage::addCompensationQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Компенсация за неиспользованный отпуск");
    newForm(q, QStringLiteral("CompensationForm"));
    // The tallest form: closer rows leave the answer room for all six results.
    static_cast<QGridLayout *>(q.form->layout())->setVerticalSpacing(2);
    QLineEdit *hire = addDateField(q, QStringLiteral("HireDate"), QStringLiteral("Принят"));
    m_sameRow = true;
    QLineEdit *dismissal
        = addDateField(q, QStringLiteral("DismissalDate"), QStringLiteral("Уволен"));
    QSpinBox *perYear = addNumberField(
        q, QStringLiteral("DaysPerYear"), QStringLiteral("Дней в году"), 1, 365, 28);
    m_sameRow = true;
    QSpinBox *used
        = addNumberField(q, QStringLiteral("DaysUsed"), QStringLiteral("Использовано"), 0, 9999, 0);
    QComboBox *ground
        = addChoiceField(q, QStringLiteral("DismissalGround"), QStringLiteral("Основание"),
            { QStringLiteral("Иное"), QStringLiteral("Ликвидация или сокращение штата") });

    m_excluded = new QTableWidget(0, 3, q.form);
    m_excluded->setObjectName(QStringLiteral("ExcludedPeriods"));
    m_excluded->setHorizontalHeaderLabels(
        { QStringLiteral("С"), QStringLiteral("По"), QStringLiteral("Вид") });
    m_excluded->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_excluded->verticalHeader()->setDefaultSectionSize(m_excluded->fontMetrics().height() + 10);
    const int dateWidth
        = m_excluded->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12;
    m_excluded->setColumnWidth(0, dateWidth);
    m_excluded->setColumnWidth(1, dateWidth);
    m_excluded->setMinimumWidth(dateWidth * 2
        + m_excluded->fontMetrics().horizontalAdvance(excludedKindTexts().front()) + 60);
    m_excluded->setToolTip(QStringLiteral(
        "Периоды, которые не входят в стаж для отпуска (ст. 121 ТК РФ); строка добавляется сама"));
    // One row in view, so that the answer shows all its results on the window's start size;
    // a filled row brings the next one under it, reached by the scroll bar.
    m_excluded->setFixedHeight(m_excluded->verticalHeader()->defaultSectionSize()
        + m_excluded->horizontalHeader()->sizeHint().height() + 2 * m_excluded->frameWidth());
    auto addExcludedRow = [this] {
        const int row = m_excluded->rowCount();
        m_excluded->insertRow(row);
        auto *kind = new QComboBox(m_excluded);
        kind->setObjectName(QStringLiteral("ExcludedKind%1").arg(row));
        kind->addItems(excludedKindTexts());
        connect(
            kind, &QComboBox::currentIndexChanged, this, Guarded(this, &TermsPage::refreshAnswer));
        m_excluded->setCellWidget(row, 2, kind);
    };
    addExcludedRow();
    connect(m_excluded, &QTableWidget::cellChanged, this, [this, addExcludedRow](int row, int) {
        RunGuarded([&] {
            // A filled last row brings an empty one under it, so there is always room.
            if (row == m_excluded->rowCount() - 1)
                addExcludedRow();
            refreshAnswer();
        });
    });
    auto *label = new QLabel(QStringLiteral("Не входят в стаж для отпуска:"), q.form);
    addRow(q, QString(), label);
    addRow(q, QString(), m_excluded);
    q.inputs.emplace_back(QStringLiteral("Не входят в стаж для отпуска"), [this] {
        QStringList rows;
        for (int row = 0; row < m_excluded->rowCount(); ++row) {
            const QTableWidgetItem *from = m_excluded->item(row, 0);
            const QTableWidgetItem *to = m_excluded->item(row, 1);
            if ((!from || from->text().trimmed().isEmpty())
                && (!to || to->text().trimmed().isEmpty()))
                continue;
            const auto *kind = qobject_cast<QComboBox *>(m_excluded->cellWidget(row, 2));
            rows << QStringLiteral("%1 – %2 %3")
                        .arg(from ? from->text().trimmed() : QString(),
                            to ? to->text().trimmed() : QString(),
                            kind ? kind->currentText() : QString());
        }
        return rows.isEmpty() ? QStringLiteral("нет") : rows.join(QStringLiteral("; "));
    });

    q.answer = [=, this] {
        terms::CompensationInput input;
        input.Hire = readDate(hire);
        input.Dismissal = readDate(dismissal);
        input.DaysPerYear = perYear->value();
        input.DaysUsed = used->value();
        input.Ground = ground->currentIndex() == 1 ? terms::DismissalGround::LiquidationOrReduction
                                                   : terms::DismissalGround::Other;
        for (int row = 0; row < m_excluded->rowCount(); ++row) {
            const QTableWidgetItem *fromItem = m_excluded->item(row, 0);
            const QTableWidgetItem *toItem = m_excluded->item(row, 1);
            const QString fromText = fromItem ? fromItem->text().trimmed() : QString();
            const QString toText = toItem ? toItem->text().trimmed() : QString();
            if (fromText.isEmpty() && toText.isEmpty())
                continue;
            std::uint16_t year = 0, month = 0, day = 0;
            terms::ExcludedPeriod period;
            bool ok = true;
            for (auto [text, date] :
                { std::pair { fromText, &period.From }, std::pair { toText, &period.To } }) {
                if (SplitDateText(Cp1251FromQString(text), year, month, day)
                    && terms::IsValidDate({ year, month, day })) {
                    *date = { year, month, day };
                } else {
                    ok = false;
                    m_unreadable << text;
                }
            }
            const auto *kind = qobject_cast<QComboBox *>(m_excluded->cellWidget(row, 2));
            const int index = kind ? std::max(0, kind->currentIndex()) : 0;
            period.Kind = kExcludedKinds[index];
            if (ok)
                input.Excluded.push_back(period);
        }
        return terms::AnswerCompensation(input, m_calendar());
    };
}

void TermsPage::addTermQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Срок по статье 14 ТК РФ");
    newForm(q, QStringLiteral("TermForm"));
    QLineEdit *event = addDateField(q, QStringLiteral("EventDate"), QStringLiteral("День события"));
    QSpinBox *count
        = addNumberField(q, QStringLiteral("Count"), QStringLiteral("Срок"), 1, 9999, 1);
    m_sameRow = true;
    QComboBox *unit = addChoiceField(q, QStringLiteral("Unit"), QStringLiteral("Единица"),
        { QStringLiteral("календарных дней"), QStringLiteral("рабочих дней"),
            QStringLiteral("недель"), QStringLiteral("месяцев"), QStringLiteral("лет") },
        false);
    QComboBox *starts = addChoiceField(q, QStringLiteral("StartsOn"), QStringLiteral("Начало"),
        { QStringLiteral("со дня события"), QStringLiteral("со следующего дня") });
    starts->setCurrentIndex(1);
    q.answer = [=, this] {
        constexpr terms::TermUnit units[]
            = { terms::TermUnit::CalendarDays, terms::TermUnit::WorkingDays, terms::TermUnit::Weeks,
                  terms::TermUnit::Months, terms::TermUnit::Years };
        terms::TermInput input;
        input.Event = readDate(event);
        input.Count = count->value();
        input.Unit = units[std::clamp(unit->currentIndex(), 0, 4)];
        input.Start = starts->currentIndex() == 0 ? terms::TermStart::OnEventDay
                                                  : terms::TermStart::NextDay;
        return terms::AnswerTerm(input, m_calendar());
    };
}

void TermsPage::addResignationQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Увольнение по собственному желанию");
    newForm(q, QStringLiteral("ResignationForm"));
    QLineEdit *receipt
        = addDateField(q, QStringLiteral("ReceiptDate"), QStringLiteral("Заявление получено"));
    receipt->setToolTip(QStringLiteral("День, когда работодатель получил заявление"));
    QComboBox *notice
        = addChoiceField(q, QStringLiteral("Notice"), QStringLiteral("Предупреждение"),
            { QStringLiteral("две недели"), QStringLiteral("три дня (испытательный срок)"),
                QStringLiteral("один месяц (руководитель)") });
    q.answer = [=, this] {
        constexpr terms::ResignationNotice notices[]
            = { terms::ResignationNotice::TwoWeeks, terms::ResignationNotice::ThreeDaysOnProbation,
                  terms::ResignationNotice::OneMonthHead };
        return terms::AnswerResignation(
            { readDate(receipt), notices[std::clamp(notice->currentIndex(), 0, 2)] }, m_calendar());
    };
}

void TermsPage::addProbationQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Испытательный срок");
    newForm(q, QStringLiteral("ProbationForm"));
    QLineEdit *first
        = addDateField(q, QStringLiteral("FirstDay"), QStringLiteral("Первый день работы"));
    QSpinBox *months
        = addNumberField(q, QStringLiteral("Months"), QStringLiteral("Месяцев"), 0, 6, 3);
    m_sameRow = true;
    QSpinBox *weeks
        = addNumberField(q, QStringLiteral("Weeks"), QStringLiteral("или недель"), 0, 2, 0);
    q.inputs.back().first = QStringLiteral("Недель");
    weeks->setToolTip(QStringLiteral("При трудовом договоре до шести месяцев — до двух недель"));
    QSpinBox *absence = addNumberField(
        q, QStringLiteral("AbsenceDays"), QStringLiteral("Дней отсутствия"), 0, 999, 0);
    absence->setToolTip(QStringLiteral(
        "Болезнь, отпуск и другое отсутствие в срок испытания не входят (ст. 70 ТК РФ)"));
    q.answer = [=, this] {
        return terms::AnswerProbation(
            { readDate(first), months->value(), weeks->value(), absence->value() }, m_calendar());
    };
}

void TermsPage::addReductionQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Сокращение штата");
    newForm(q, QStringLiteral("ReductionForm"));
    QLineEdit *notice
        = addDateField(q, QStringLiteral("NoticeDate"), QStringLiteral("Предупрежден под подпись"));
    q.answer = [=, this] { return terms::AnswerReduction({ readDate(notice) }, m_calendar()); };
}

void TermsPage::addDisciplineQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Дисциплинарное взыскание");
    newForm(q, QStringLiteral("DisciplineForm"));
    QLineEdit *discovery
        = addDateField(q, QStringLiteral("DiscoveryDate"), QStringLiteral("Проступок обнаружен"));
    m_sameRow = true;
    QLineEdit *offence = addDateField(q, QStringLiteral("OffenceDate"), QStringLiteral("совершен"));
    q.inputs.back().first = QStringLiteral("Проступок совершен");
    QSpinBox *absence = addNumberField(
        q, QStringLiteral("AbsenceDays"), QStringLiteral("Дней отсутствия"), 0, 999, 0);
    absence->setToolTip(QStringLiteral("Болезнь и отпуск работника после обнаружения проступка"));
    QLineEdit *requested = addDateField(
        q, QStringLiteral("ExplanationRequested"), QStringLiteral("Объяснение запрошено"));
    m_sameRow = true;
    QLineEdit *order = addDateField(q, QStringLiteral("OrderDate"), QStringLiteral("Приказ от"));
    q.answer = [=, this] {
        terms::DisciplineInput input;
        input.Discovery = readDate(discovery);
        input.Offence = readDate(offence);
        input.AbsenceDays = absence->value();
        input.ExplanationRequested = readDate(requested);
        input.Order = readDate(order);
        return terms::AnswerDiscipline(input, m_calendar());
    };
}

void TermsPage::addMaternityQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Отпуск по беременности и родам");
    newForm(q, QStringLiteral("MaternityForm"));
    QLineEdit *start
        = addDateField(q, QStringLiteral("MaternityStart"), QStringLiteral("Первый день отпуска"));
    m_sameRow = true;
    QComboBox *days = addChoiceField(q, QStringLiteral("MaternityDays"), QStringLiteral("Дней"),
        { QStringLiteral("140"), QStringLiteral("156"), QStringLiteral("194") }, false);
    days->setToolTip(
        QStringLiteral("140 дней; 156 при осложненных родах; 194 при рождении двух и более детей"));
    q.answer = [=, this] {
        return terms::AnswerMaternity(
            { readDate(start), days->currentText().toInt() }, m_calendar());
    };
}

void TermsPage::addChildCareQuestion()
{
    Question &q = m_questions.emplace_back();
    q.title = QStringLiteral("Отпуск по уходу за ребенком");
    newForm(q, QStringLiteral("ChildCareForm"));
    QLineEdit *birth
        = addDateField(q, QStringLiteral("BirthDate"), QStringLiteral("День рождения ребенка"));
    q.answer = [=, this] { return terms::AnswerChildCare({ readDate(birth) }, m_calendar()); };
}

std::optional<CivilDate> TermsPage::readDate(const QLineEdit *field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    std::uint16_t year = 0, month = 0, day = 0;
    if (SplitDateText(Cp1251FromQString(text), year, month, day)
        && terms::IsValidDate({ year, month, day }))
        return CivilDate { year, month, day };
    m_unreadable << text;
    return std::nullopt;
}

void TermsPage::refreshAnswer()
{
    if (!m_built || !m_answer)
        return;
    const int row = m_forms->currentIndex();
    if (row < 0 || row >= static_cast<int>(m_questions.size()))
        return;
    m_unreadable.clear();
    terms::TermAnswer answer;
    try {
        answer = m_questions[static_cast<std::size_t>(row)].answer();
    } catch (const CalendarNotAnswering &notAnswering) {
        // A term never passes a year whose holidays it could not read.
        m_answer->setPlainText(FolderNotAnsweringTermMessage(notAnswering.year()));
        if (!m_askAgain) {
            m_askAgain = new QTimer(this);
            m_askAgain->setSingleShot(true);
            m_askAgain->setInterval(1000);
            connect(m_askAgain, &QTimer::timeout, this, [this] {
                RunGuarded([this] {
                    if (isVisible())
                        refreshAnswer();
                });
            });
        }
        m_askAgain->start();
        return;
    }
    QStringList lines;
    for (const QString &text : m_unreadable)
        lines << QStringLiteral("«%1» — не дата: даты пишутся дд.мм.гггг").arg(text);
    for (const std::string &line : terms::AnswerLines(answer))
        lines << fromCp1251(line);
    m_answer->setPlainText(lines.join(QLatin1Char('\n')));
}

QString FolderNotAnsweringTermMessage(int year)
{
    return QStringLiteral("Папка данных не отвечает: праздники %1 года не прочитаны, и срок "
                          "без них не считается. Ответ появится, когда папка ответит.")
        .arg(year);
}

QStringList TermsPage::answerLines() const
{
    if (!m_answer)
        return {};
    return m_answer->toPlainText().split(QLatin1Char('\n'));
}

void TermsPage::showDateMenu(QLineEdit *field, const QPoint &pos)
{
    m_menuField = field;
    const QList<QAction *> actions = m_dateMenu->actions();
    actions.at(1)->setVisible(static_cast<bool>(CalendarDate));
    m_dateMenu->popup(field->mapToGlobal(pos));
}

QString TermsPage::documentText() const
{
    const int row = m_forms ? m_forms->currentIndex() : -1;
    if (row < 0)
        return {};
    const Question &question = m_questions[static_cast<std::size_t>(row)];
    QStringList lines;
    lines << QStringLiteral("Сроки: ") + question.title;
    lines << QStringLiteral("Расчет от ") + ShortDateText(Today());
    lines << QString();
    for (const auto &[label, value] : question.inputs)
        lines << label + QStringLiteral(": ") + value();
    lines << QString();
    lines << answerLines();
    return lines.join(QLatin1Char('\n'));
}

void TermsPage::copyAnswer()
{
    QApplication::clipboard()->setText(documentText());
}

std::unique_ptr<QTextDocument> TermsPage::answerDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultStyleSheet(QStringLiteral("p { margin-top: 0; margin-bottom: 0; }"));
    const int row = m_forms ? m_forms->currentIndex() : -1;
    if (row < 0)
        return document;
    const Question &question = m_questions[static_cast<std::size_t>(row)];
    QString html = QStringLiteral("<h3>Сроки: %1</h3><p>Расчет от %2</p>")
                       .arg(question.title.toHtmlEscaped(), ShortDateText(Today()));
    for (const auto &[label, value] : question.inputs)
        html += QStringLiteral("<p>%1: %2</p>").arg(label.toHtmlEscaped(), value().toHtmlEscaped());
    html += QStringLiteral("<hr/>");
    for (const QString &line : answerLines())
        html += line.isEmpty() ? QStringLiteral("<p>&nbsp;</p>")
                               : QStringLiteral("<p>%1</p>").arg(line.toHtmlEscaped());
    document->setHtml(html);
    return document;
}

void TermsPage::paintAnswer(QPagedPaintDevice *device) const
{
    const std::unique_ptr<QTextDocument> document = answerDocument();
    QFont font = document->defaultFont();
    font.setPointSize(10);
    document->setDefaultFont(font);
    document->print(device);
}

void TermsPage::printAnswer()
{
    PrintPreviewRequest preview;
    preview.objectName = QStringLiteral("TermsPrintPreview");
    preview.windowTitle = QStringLiteral("Печать ответа");
    preview.setUpPage = [](QPagedPaintDevice *device) {
        device->setPageSize(QPageSize(QPageSize::A4));
        device->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    };
    preview.paint = [this](QPagedPaintDevice *device) { paintAnswer(device); };
    ShowPrintPreview(this, preview);
}

void TermsPage::saveAnswerPdf()
{
    const int row = m_forms ? m_forms->currentIndex() : -1;
    if (row < 0)
        return;
    const QString title = m_questions[static_cast<std::size_t>(row)].title;
    const QString proposed = QStringLiteral("Сроки - %1.pdf").arg(title);
    const QString path = AskPdfFileName ? AskPdfFileName(proposed)
                                        : AskSaveFileName(this, QStringLiteral("Сохранить в PDF"),
                                            proposed, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const bool written
        = WritePdfFile(path, QStringLiteral("Сроки: ") + title, [this](QPdfWriter &writer) {
              writer.setPageSize(QPageSize(QPageSize::A4));
              writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
              paintAnswer(&writer);
          });
    if (!written)
        ShowErrorBox(this, FileWriteMessage(path));
}

} // namespace kalvix
