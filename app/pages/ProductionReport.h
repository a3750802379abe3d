#pragma once

// The production calendar of one year as a table: the months, the quarters, the halves and
// the year, with their calendar days, working days, days off and norms of hours. It shows
// the year as its marks are given (the year file), prints it, saves it as PDF and copies
// it as CSV. One document serves the preview, the print and the PDF, so they never differ.

#include "ProductionCalendar.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;
class QTextDocument;

namespace kalvix {

class ProductionReport : public QDialog
{
    Q_OBJECT

public:
    // Asks for the name of the PDF file; empty for none. Without one, a file dialog asks.
    using FileChooser = std::function<QString()>;

    explicit ProductionReport(const YearDayMarks &marks, QWidget *parent = nullptr);
    ~ProductionReport() override;

    void setPdfFileChooser(FileChooser chooser) { m_choosePdfFile = std::move(chooser); }

    // The document that is printed and saved.
    std::unique_ptr<QTextDocument> ReportDocument() const;
    QString ReportCsv() const;

    void PrintClick();
    void PdfClick();
    void CopyClick();

    QTableWidget *ProductionTable = nullptr;
    QPushButton *ReportPrint = nullptr;
    QPushButton *ReportPdf = nullptr;
    QPushButton *ReportCopy = nullptr;
    QPushButton *ReportClose = nullptr;

private:
    QString title() const;

    std::uint16_t m_year = 0;
    std::array<ProductionFigures, kReportRowCount> m_rows {};
    FileChooser m_choosePdfFile;
};

} // namespace kalvix
