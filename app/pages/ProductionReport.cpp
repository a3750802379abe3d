#include "ProductionReport.h"

#include "ErrorGuard.h"
#include "FileDialogs.h"
#include "MessageBoxes.h"
#include "PdfFile.h"
#include "PrintPreview.h"
#include "RegularFile.h"
#include "SpreadsheetFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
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

// A long column title in two lines, broken at the blank nearest its middle, so that the
// seven columns fit a screen's width.
QString twoLineTitle(const QString &title)
{
    constexpr qsizetype kOneLine = 13;
    if (title.size() <= kOneLine)
        return title;
    qsizetype best = -1;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == QLatin1Char(' ')
            && (best < 0 || qAbs(i - title.size() / 2) < qAbs(best - title.size() / 2)))
            best = i;
    }
    if (best < 0)
        return title;
    QString broken = title;
    broken[best] = QLatin1Char('\n');
    return broken;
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

    connect(ReportPrint, &QPushButton::clicked, this, Guarded(this, &ProductionReport::PrintClick));
    connect(ReportPdf, &QPushButton::clicked, this, Guarded(this, &ProductionReport::PdfClick));
    if (ReportXlsx)
        connect(
            ReportXlsx, &QPushButton::clicked, this, Guarded(this, &ProductionReport::XlsxClick));
    connect(ReportCsvFile, &QPushButton::clicked, this, Guarded(this, &ProductionReport::CsvClick));
    connect(ReportCopy, &QPushButton::clicked, this, Guarded(this, &ProductionReport::CopyClick));
    connect(ReportClose, &QPushButton::clicked, this, &QDialog::accept);
    // As wide as the table needs, within the screen.
    ProductionTable->resizeColumnsToContents();
    int tableWidth = ProductionTable->verticalHeader()->sizeHint().width()
        + 2 * ProductionTable->frameWidth()
        + ProductionTable->verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < kReportColumnCount; ++col)
        tableWidth += ProductionTable->columnWidth(col);
    const QMargins margins = layout->contentsMargins();
    int width = tableWidth + margins.left() + margins.right();
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    resize(std::max(width, 640), 640);
}

ProductionReport::~ProductionReport() = default;

QString ProductionReport::title() const
{
    return QStringLiteral("Производственный календарь на %1 год").arg(m_year);
}

std::unique_ptr<QTextDocument> ProductionReport::ReportDocument() const
{
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" "
                                  "cellpadding=\"3\"><tr><th></th>")
                       .arg(title().toHtmlEscaped());
    for (const QString &name : ProductionReportColumnNames())
        html += QStringLiteral("<th>%1</th>").arg(name.toHtmlEscaped());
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
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}

QString ProductionReport::ReportCsv() const
{
    return ProductionReportCsv(m_rows);
}

void ProductionReport::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("ReportPreview"));
    PlaceReadablePreview(&preview);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
        [this](QPrinter *target) { RunGuarded([&] { ReportDocument()->print(target); }); });
    preview.exec();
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
    table.columnTitles << QStringLiteral("Период");
    for (const QString &name : ProductionReportColumnNames())
        table.columnTitles << name;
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
