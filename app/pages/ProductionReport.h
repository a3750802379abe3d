#pragma once

// The production calendar of one year as a table: the months, the quarters, the halves and
// the year, with their calendar days, working days, days off and norms of hours. It shows
// the year as its marks are given (the year file), prints it, saves it as PDF, as an .xlsx
// spreadsheet (where the build has libxlsxwriter) and as CSV, and copies it as CSV. One
// document serves the preview, the print and the PDF, so they never differ: the table, and
// on a page of its own the year's twelve month grids with each day in the colours of its
// kind and the legend under them, for a clerk to pin up. The CSV file holds the text of the
// copy. The dialog opens within the screen's free area, centred.

#include "DayKind.h"
#include "ProductionFigures.h"
#include "zuCalend.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;
class QTextDocument;

namespace kalvix {

// The words the legends give a kind of day ("праздник", "перенесённый выходной", ...): the
// holidays page's legend under its grid and the report's under its month grids.
QString DayKindLegendWords(DayKind kind);

class ProductionReport : public QDialog
{
    Q_OBJECT

public:
    // Asks for the name of a file to save; empty for none. Without one, a file dialog asks.
    using FileChooser = std::function<QString()>;

    explicit ProductionReport(const YearDayMarks &marks, QWidget *parent = nullptr);
    ~ProductionReport() override;

    // The colours the month grids print the kinds of day in: the holiday calendar's own, so
    // that the paper and the grid agree. By default those the grid starts with.
    void setDayLooks(const DayKindLooks &looks) { m_looks = looks; }

    void setPdfFileChooser(FileChooser chooser) { m_choosePdfFile = std::move(chooser); }
    void setXlsxFileChooser(FileChooser chooser) { m_chooseXlsxFile = std::move(chooser); }
    void setCsvFileChooser(FileChooser chooser) { m_chooseCsvFile = std::move(chooser); }

    // The document that is printed and saved.
    std::unique_ptr<QTextDocument> ReportDocument() const;
    QString ReportCsv() const;
    // The CSV file's bytes: the CSV in UTF-8 after a byte-order mark, by which a
    // spreadsheet program knows the encoding of the Cyrillic.
    QByteArray ReportCsvFileBytes() const;

    void PrintClick();
    void PdfClick();
    void XlsxClick();
    void CsvClick();
    void CopyClick();

    QTableWidget *ProductionTable = nullptr;
    QPushButton *ReportPrint = nullptr;
    QPushButton *ReportPdf = nullptr;
    QPushButton *ReportXlsx = nullptr; // only where the build writes spreadsheets
    QPushButton *ReportCsvFile = nullptr;
    QPushButton *ReportCopy = nullptr;
    QPushButton *ReportClose = nullptr;

private:
    QString title() const;
    // The chooser's file name, or the one a save dialog gives.
    QString chosenFile(const FileChooser &chooser, const QString &caption, const QString &suffix,
        const QString &filter);
    void showWriteError(const QString &path);

    QString monthGridsHtml() const;
    QString legendHtml() const;

    std::uint16_t m_year = 0;
    YearDayMarks m_marks;
    DayKindLooks m_looks;
    std::array<ProductionFigures, kReportRowCount> m_rows {};
    FileChooser m_choosePdfFile;
    FileChooser m_chooseXlsxFile;
    FileChooser m_chooseCsvFile;
};

} // namespace kalvix
