#include "ProductionReport.h"

#include "ErrorGuard.h"
#include "MessageBoxes.h"
#include "PdfFile.h"
#include "RegularFile.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kalvix {

namespace {

// The quarters, the halves and the year stand out from the months.
constexpr int kFirstSumRow = 12;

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

    ProductionTable = new QTableWidget(kReportRowCount, 6, this);
    ProductionTable->setObjectName(QStringLiteral("ProductionTable"));
    ProductionTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList columns;
    for (const QString &name : ProductionReportColumnNames())
        columns << name;
    QStringList rows;
    for (const QString &name : ProductionReportRowNames())
        rows << name;
    ProductionTable->setHorizontalHeaderLabels(columns);
    ProductionTable->setVerticalHeaderLabels(rows);
    ProductionTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ProductionTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < kReportRowCount; ++row) {
        const auto texts = ProductionRowTexts(m_rows[static_cast<std::size_t>(row)]);
        for (int col = 0; col < 6; ++col) {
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
    ReportCopy = newButton(this, QStringLiteral("ReportCopy"), QStringLiteral("Копировать (CSV)"));
    ReportClose = newButton(this, QStringLiteral("ReportClose"), QStringLiteral("Закрыть"));
    buttons->addWidget(ReportPrint);
    buttons->addWidget(ReportPdf);
    buttons->addWidget(ReportCopy);
    buttons->addStretch(1);
    buttons->addWidget(ReportClose);
    layout->addLayout(buttons);

    connect(ReportPrint, &QPushButton::clicked, this, Guarded(this, &ProductionReport::PrintClick));
    connect(ReportPdf, &QPushButton::clicked, this, Guarded(this, &ProductionReport::PdfClick));
    connect(ReportCopy, &QPushButton::clicked, this, Guarded(this, &ProductionReport::CopyClick));
    connect(ReportClose, &QPushButton::clicked, this, &QDialog::accept);
    resize(1000, 640);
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
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
        [this](QPrinter *target) { RunGuarded([&] { ReportDocument()->print(target); }); });
    preview.exec();
}

void ProductionReport::PdfClick()
{
    const QString path = m_choosePdfFile
        ? m_choosePdfFile()
        : QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить в PDF"),
            QDir::home().filePath(QStringLiteral("Производственный календарь %1.pdf").arg(m_year)),
            QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    const bool written = WritePdfFile(path, title(), [this](QPdfWriter &writer) {
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        ReportDocument()->print(&writer);
    });
    if (!written)
        ShowErrorBox(this, QStringLiteral("Cannot create file %1").arg(DisplayPath(path)));
}

void ProductionReport::CopyClick()
{
    QGuiApplication::clipboard()->setText(ReportCsv());
}

} // namespace kalvix
