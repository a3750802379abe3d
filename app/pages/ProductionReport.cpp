#include "ProductionReport.h"

#include "DayKind.h"
#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "MessageBoxes.h"
#include "PdfFile.h"
#include "PrintPreview.h"
#include "RegularFile.h"
#include "SpreadsheetFile.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace kalvix {

namespace {

// The quarters, the halves and the year stand out from the months.
constexpr int kFirstSumRow = 12;

// A column title as the screen's table shows it: a long one in two lines.
QString twoLineTitle(const QString &title)
{
    return ProductionReportColumnLines(title).join(QLatin1Char('\n'));
}

// A column title as the printed table shows it: its lines, and the words inside parentheses
// held together, so that the page never breaks "(40 ч)" across two lines.
QString printedTitle(const QString &title)
{
    QStringList lines;
    for (const QString &line : ProductionReportColumnLines(title)) {
        QString html;
        int depth = 0;
        for (const QChar c : line) {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                depth = std::max(0, depth - 1);
            html += c == QLatin1Char(' ') && depth > 0 ? QStringLiteral("&nbsp;")
                                                       : QString(c).toHtmlEscaped();
        }
        lines << html;
    }
    return lines.join(QStringLiteral("<br>"));
}

// The background and text of a kind of day on paper. Plain days are black on white, whatever
// the screen's palette; a Saturday is printed as a Sunday, so that a pinned-up year shows
// every day off of the week at a glance.
struct PrintedLook
{
    QColor background;
    QColor text;
    bool underline = false;
};

PrintedLook printedLook(const DayKindLooks &looks, DayKind kind, bool weekend)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    switch (kind) {
    case DayKind::HolidayProper:
        return { QColorFromTColor(looks.HolidayBack), QColorFromTColor(looks.HolidayText) };
    case DayKind::TransferredDayOff:
        return { QColorFromTColor(looks.TransferredDayOffBack),
            QColorFromTColor(looks.TransferredDayOffText) };
    case DayKind::DecreeNonWorking:
        return { QColorFromTColor(looks.DecreeDayBack),
            weekend ? QColorFromTColor(looks.SundayText) : black };
    case DayKind::WorkingWeekend:
        return { QColorFromTColor(looks.WorkingWeekendBack), black };
    case DayKind::Shortened:
        return { white, black, true };
    case DayKind::Saturday:
    case DayKind::Sunday:
        return { white, QColorFromTColor(looks.SundayText) };
    case DayKind::WorkingDay:
        break;
    }
    return { white, black };
}

QString cellHtml(const PrintedLook &look, const QString &text, const QString &attributes)
{
    const QString shown = look.underline ? QStringLiteral("<u>%1</u>").arg(text) : text;
    return QStringLiteral("<td %1 bgcolor=\"%2\"><font color=\"%3\">%4</font></td>")
        .arg(attributes, look.background.name(), look.text.name(), shown);
}

QPushButton *newButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

ProductionReport::ProductionReport(const YearDayMarks &marks, QWidget *parent)
    : QDialog(parent)
    , m_year(marks.Year)
    , m_marks(marks)
    , m_rows(ProductionReportRows(marks))
{
    setObjectName(QStringLiteral("ProductionReport"));
    setWindowTitle(title());
    auto *layout = new QVBoxLayout(this);

    ProductionTable = new QTableWidget(kReportRowCount, kReportColumnCount, this);
    ProductionTable->setObjectName(QStringLiteral("ProductionTable"));
    ProductionTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList columns;
    for (const QString &name : ProductionReportColumnNames())
        columns << twoLineTitle(name);
    QStringList rows;
    for (const QString &name : ProductionReportRowNames())
        rows << name;
    ProductionTable->setHorizontalHeaderLabels(columns);
    ProductionTable->setVerticalHeaderLabels(rows);
    ProductionTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ProductionTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < kReportRowCount; ++row) {
        const auto texts = ProductionRowTexts(m_rows[static_cast<std::size_t>(row)]);
        for (int col = 0; col < kReportColumnCount; ++col) {
            auto *item = new QTableWidgetItem(texts[static_cast<std::size_t>(col)]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (row >= kFirstSumRow) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            ProductionTable->setItem(row, col, item);
        }
    }
    layout->addWidget(ProductionTable, 1);

    auto *buttons = new QHBoxLayout;
    ReportPrint = newButton(this, QStringLiteral("ReportPrint"), QStringLiteral("Печать…"));
    ReportPdf = newButton(this, QStringLiteral("ReportPdf"), QStringLiteral("Сохранить в PDF…"));
    if (SpreadsheetFilesSupported())
        ReportXlsx
            = newButton(this, QStringLiteral("ReportXlsx"), QStringLiteral("Сохранить в Excel…"));
    ReportCsvFile
        = newButton(this, QStringLiteral("ReportCsvFile"), QStringLiteral("Сохранить в CSV…"));
    ReportCopy = newButton(this, QStringLiteral("ReportCopy"), QStringLiteral("Копировать (CSV)"));
    ReportClose = newButton(this, QStringLiteral("ReportClose"), QStringLiteral("Закрыть"));
    buttons->addWidget(ReportPrint);
    buttons->addWidget(ReportPdf);
    if (ReportXlsx)
        buttons->addWidget(ReportXlsx);
    buttons->addWidget(ReportCsvFile);
    buttons->addWidget(ReportCopy);
    buttons->addStretch(1);
    buttons->addWidget(ReportClose);
    layout->addLayout(buttons);
    // On a narrow screen (or one scaled up) the buttons go in two lines, so that the
    // dialog can open within it.
    const QMargins margins = layout->contentsMargins();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    QHBoxLayout *second = nullptr;
    if (screen
        && buttons->sizeHint().width() + margins.left() + margins.right()
            > WithinScreenGeometry(screen->availableGeometry(), { QWIDGETSIZE_MAX, 0 }).width()) {
        second = new QHBoxLayout;
        for (QPushButton *button : { ReportCsvFile, ReportCopy, ReportClose }) {
            buttons->removeWidget(button);
            second->addWidget(button);
        }
        second->insertStretch(2, 1);
        layout->addLayout(second);
    }

    connect(ReportPrint, &QPushButton::clicked, this, Guarded(this, &ProductionReport::PrintClick));
    connect(ReportPdf, &QPushButton::clicked, this, Guarded(this, &ProductionReport::PdfClick));
    if (ReportXlsx)
        connect(
            ReportXlsx, &QPushButton::clicked, this, Guarded(this, &ProductionReport::XlsxClick));
    connect(ReportCsvFile, &QPushButton::clicked, this, Guarded(this, &ProductionReport::CsvClick));
    connect(ReportCopy, &QPushButton::clicked, this, Guarded(this, &ProductionReport::CopyClick));
    connect(ReportClose, &QPushButton::clicked, this, &QDialog::accept);
    // As large as the table needs, within the screen's free area and centred on it.
    ProductionTable->resizeColumnsToContents();
    ProductionTable->resizeRowsToContents();
    int tableWidth = ProductionTable->verticalHeader()->sizeHint().width()
        + 2 * ProductionTable->frameWidth()
        + ProductionTable->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < kReportColumnCount; ++col)
        tableWidth += ProductionTable->columnWidth(col);
    int tableHeight = ProductionTable->horizontalHeader()->sizeHint().height()
        + 2 * ProductionTable->frameWidth();
    for (int row = 0; row < kReportRowCount; ++row)
        tableHeight += ProductionTable->rowHeight(row);
    const int buttonsWidth
        = std::max(buttons->sizeHint().width(), second ? second->sizeHint().width() : 0);
    const int width = std::max(tableWidth, buttonsWidth) + margins.left() + margins.right();
    // The layout's own height less the table's, for the table as high as its rows.
    int height = layout->sizeHint().height() - ProductionTable->sizeHint().height() + tableHeight;
    // A table cut in width by the screen gets a scroll bar under it, which must not hide
    // the year's row.
    if (screen && width > WithinScreenGeometry(screen->availableGeometry(), { width, 0 }).width())
        height += ProductionTable->horizontalScrollBar()->sizeHint().height();
    PlaceWithinScreen(this, QSize(width, height));
}

QString DayKindLegendWords(DayKind kind)
{
    switch (kind) {
    case DayKind::HolidayProper:
        return QStringLiteral("праздник");
    case DayKind::TransferredDayOff:
        return QStringLiteral("перенесённый выходной");
    case DayKind::DecreeNonWorking:
        return QStringLiteral("нерабочий (указ)");
    case DayKind::WorkingWeekend:
        return QStringLiteral("рабочая суббота");
    case DayKind::Shortened:
        return QStringLiteral("сокращённый");
    case DayKind::Saturday:
        return QStringLiteral("суббота");
    case DayKind::Sunday:
        return QStringLiteral("воскресенье");
    case DayKind::WorkingDay:
        break;
    }
    return QStringLiteral("рабочий день");
}

ProductionReport::~ProductionReport() = default;

QString ProductionReport::title() const
{
    return ProductionReportTitle(m_year);
}

QString ProductionReport::monthGridsHtml() const
{
    static const char *const kWeekdays[] = { "Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс" };
    constexpr int kGridColumns = 4; // four months across a landscape page, three down
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"6\" cellpadding=\"0\">");
    for (int month = 1; month <= 12; ++month) {
        if ((month - 1) % kGridColumns == 0)
            html += QStringLiteral("<tr>");
        html += QStringLiteral(
            "<td valign=\"top\" width=\"25%\"><table border=\"1\" cellspacing=\"0\" "
            "cellpadding=\"2\" style=\"border-collapse:collapse; "
            "border-color:#a0a0a0\" width=\"100%\">");
        html += QStringLiteral("<tr><th colspan=\"7\">%1</th></tr><tr>")
                    .arg(MonthName(static_cast<std::uint16_t>(month)).toHtmlEscaped());
        for (int weekday = 0; weekday < 7; ++weekday)
            html += QStringLiteral("<th>%1</th>").arg(QString::fromUtf8(kWeekdays[weekday]));
        html += QStringLiteral("</tr>");
        const QDate first(m_year, month, 1);
        const int lead = first.dayOfWeek() - 1; // blank cells before the 1st, [0, 6]
        const int days = first.daysInMonth();
        for (int cell = 0; cell < lead + days || cell % 7 != 0; ++cell) {
            if (cell % 7 == 0)
                html += QStringLiteral("<tr>");
            const int day = cell - lead + 1;
            if (day < 1 || day > days) {
                html += QStringLiteral("<td></td>");
            } else {
                const auto d = static_cast<std::uint16_t>(day);
                const DayKind kind = ReportDayKind(m_marks, static_cast<std::uint16_t>(month), d);
                html += cellHtml(printedLook(m_looks, kind, cell % 7 >= 5), QString::number(day),
                    QStringLiteral("align=\"center\""));
            }
            if (cell % 7 == 6)
                html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table></td>");
        if (month % kGridColumns == 0)
            html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString ProductionReport::legendHtml() const
{
    const DayKind kinds[] = { DayKind::HolidayProper, DayKind::TransferredDayOff,
        DayKind::DecreeNonWorking, DayKind::WorkingWeekend, DayKind::Shortened, DayKind::Sunday };
    QString html = QStringLiteral("<table cellspacing=\"4\" cellpadding=\"2\"><tr>");
    for (const DayKind kind : kinds) {
        const QString words = kind == DayKind::Sunday ? QStringLiteral("суббота, воскресенье")
                                                      : DayKindLegendWords(kind)
                + (kind == DayKind::Shortened ? QStringLiteral(" (на 1 час)") : QString());
        html += cellHtml(printedLook(m_looks, kind, false), QStringLiteral("&nbsp;7&nbsp;"),
                    QStringLiteral("align=\"center\" style=\"border: 1px solid #a0a0a0\""))
            + QStringLiteral("<td>%1&nbsp;&nbsp;</td>")
                  .arg(words.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    }
    return html + QStringLiteral("</tr></table>");
}

std::unique_ptr<QTextDocument> ProductionReport::ReportDocument() const
{
    QString html = QStringLiteral("<h3>%1</h3><table width=\"100%\" border=\"1\" cellspacing=\"0\" "
                                  "cellpadding=\"3\"><tr><th></th>")
                       .arg(title().toHtmlEscaped());
    for (const QString &name : ProductionReportColumnNames())
        html += QStringLiteral("<th>%1</th>").arg(printedTitle(name));
    html += QStringLiteral("</tr>");
    for (int row = 0; row < kReportRowCount; ++row) {
        const bool sum = row >= kFirstSumRow;
        html += QStringLiteral("<tr><td>%1%2%3</td>")
                    .arg(sum ? QStringLiteral("<b>") : QString(),
                        ProductionReportRowNames()[static_cast<std::size_t>(row)].toHtmlEscaped(),
                        sum ? QStringLiteral("</b>") : QString());
        for (const QString &text : ProductionRowTexts(m_rows[static_cast<std::size_t>(row)]))
            html += QStringLiteral("<td align=\"right\">%1%2%3</td>")
                        .arg(sum ? QStringLiteral("<b>") : QString(), text,
                            sum ? QStringLiteral("</b>") : QString());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // The year to pin up, on a page of its own.
    html += QStringLiteral("<h3 style=\"page-break-before: always\">%1</h3>")
                .arg(title().toHtmlEscaped());
    html += monthGridsHtml() + legendHtml();
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

QString ProductionReport::ReportCsv() const
{
    return ProductionReportCsv(m_year, m_rows);
}

void ProductionReport::PrintClick()
{
    PrintPreviewRequest preview;
    preview.objectName = QStringLiteral("ReportPreview");
    preview.setUpPage
        = [](QPagedPaintDevice *device) { device->setPageOrientation(QPageLayout::Landscape); };
    preview.paint = [this](QPagedPaintDevice *target) { ReportDocument()->print(target); };
    ShowPrintPreview(this, preview);
}

QString ProductionReport::chosenFile(const FileChooser &chooser, const QString &caption,
    const QString &suffix, const QString &filter)
{
    if (chooser)
        return chooser();
    return AskSaveFileName(this, caption,
        QStringLiteral("Производственный календарь %1.%2").arg(m_year).arg(suffix), filter);
}

void ProductionReport::showWriteError(const QString &path)
{
    ShowErrorBox(this, FileWriteMessage(path));
}

void ProductionReport::PdfClick()
{
    const QString path = chosenFile(m_choosePdfFile, QStringLiteral("Сохранить в PDF"),
        QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const bool written = WritePdfFile(path, title(), [this](QPdfWriter &writer) {
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        ReportDocument()->print(&writer);
    });
    if (!written)
        showWriteError(path);
}

void ProductionReport::XlsxClick()
{
    const QString path = chosenFile(m_chooseXlsxFile, QStringLiteral("Сохранить в Excel"),
        QStringLiteral("xlsx"), QStringLiteral("Книга Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    SpreadsheetTable table;
    table.sheetName = QStringLiteral("Календарь %1").arg(m_year);
    table.title = title();
    // The titles in the lines the screen shows them in; the sheet wraps them there.
    table.columnTitles << QStringLiteral("Период");
    for (const QString &name : ProductionReportColumnNames())
        table.columnTitles << twoLineTitle(name);
    table.decimals = { 0, 0, 0, 0, 1, 1, 1 }; // days, then the hours with their tenths
    for (int row = 0; row < kReportRowCount; ++row) {
        const auto values = ProductionRowValues(m_rows[static_cast<std::size_t>(row)]);
        table.rows.push_back({ ProductionReportRowNames()[static_cast<std::size_t>(row)],
            std::vector<double>(values.begin(), values.end()), row >= kFirstSumRow });
    }
    if (!WriteSpreadsheetFile(path, table))
        showWriteError(path);
}

QByteArray ProductionReport::ReportCsvFileBytes() const
{
    return QByteArray("\xEF\xBB\xBF") + ReportCsv().toUtf8();
}

void ProductionReport::CsvClick()
{
    const QString path = chosenFile(m_chooseCsvFile, QStringLiteral("Сохранить в CSV"),
        QStringLiteral("csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty())
        return;
    if (!WriteFileAtomically(path, ReportCsvFileBytes()))
        showWriteError(path);
}

void ProductionReport::CopyClick()
{
    QGuiApplication::clipboard()->setText(ReportCsv());
}

} // namespace kalvix
