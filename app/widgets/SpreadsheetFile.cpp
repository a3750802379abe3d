// The spreadsheet written with libxlsxwriter. The library writes only to a named file of
// its own, so the workbook is made in a private temporary folder, read back and handed to
// the program's one atomic writer. Its functions come through XlsxWriter(): loaded at the
// first save where the library is shared, so that a start that saves no spreadsheet never
// loads it; a library that cannot be loaded fails the save like any other failed write.

#include "SpreadsheetFile.h"

#include "RegularFile.h"
#include "XlsxWriterFunctions.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>

namespace kalvix {

namespace {

// Texts for the library: UTF-8, as it expects them.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The height of a line of text in the spreadsheet's standard font (Calibri 11), in points.
constexpr double kLinePoints = 15.0;

// The width of a column, in the spreadsheet's units (the width of a digit of its standard
// font), that shows the longest of the texts whole, bold: a bold Cyrillic letter is up to a
// quarter wider than a digit on average; two more for the cell's margins.
double columnWidth(const QStringList &texts)
{
    qsizetype longest = 0;
    for (const QString &text : texts)
        longest = std::max(longest, text.size());
    return double(longest) * 1.25 + 2.0;
}

// Builds the workbook's content; false when the library refuses a part of it.
bool fillWorkbook(
    const XlsxWriterFunctions &lxw, lxw_workbook *workbook, const SpreadsheetTable &table)
{
    const std::string sheetName = utf8(table.sheetName);
    lxw_worksheet *sheet = lxw.workbook_add_worksheet(workbook, sheetName.c_str());
    if (!sheet)
        return false;
    std::string title = utf8(table.title);
    std::string creator = "Kalvix";
    lxw_doc_properties properties {};
    properties.title = title.data();
    properties.author = creator.data();
    if (lxw.workbook_set_properties(workbook, &properties) != LXW_NO_ERROR)
        return false;

    lxw_format *bold = lxw.workbook_add_format(workbook);
    lxw.format_set_bold(bold);
    lxw_format *head = lxw.workbook_add_format(workbook);
    lxw.format_set_bold(head);
    lxw.format_set_text_wrap(head);
    lxw.format_set_align(head, LXW_ALIGN_CENTER);
    lxw.format_set_align(head, LXW_ALIGN_VERTICAL_CENTER);
    // Number formats per decimals, plain and bold: "0" and "0.0".
    lxw_format *numbers[2][2] = {};
    for (int strong = 0; strong < 2; ++strong) {
        for (int tenths = 0; tenths < 2; ++tenths) {
            lxw_format *format = lxw.workbook_add_format(workbook);
            lxw.format_set_num_format(format, tenths ? "0.0" : "0");
            if (strong)
                lxw.format_set_bold(format);
            numbers[strong][tenths] = format;
        }
    }

    bool ok = lxw.worksheet_write_string(sheet, 0, 0, title.c_str(), bold) == LXW_NO_ERROR;
    constexpr lxw_row_t kHeadRow = 2;
    // Each column's texts, for its width: its title's lines, then its names or numbers.
    std::vector<QStringList> columnTexts(static_cast<std::size_t>(table.columnTitles.size()));
    qsizetype titleLines = 1;
    for (qsizetype col = 0; col < table.columnTitles.size(); ++col) {
        const QStringList lines = table.columnTitles[col].split(QLatin1Char('\n'));
        titleLines = std::max(titleLines, lines.size());
        columnTexts[static_cast<std::size_t>(col)] = lines;
        const std::string text = utf8(table.columnTitles[col]);
        ok = ok
            && lxw.worksheet_write_string(
                   sheet, kHeadRow, static_cast<lxw_col_t>(col), text.c_str(), head)
                == LXW_NO_ERROR;
    }
    lxw_row_t row = kHeadRow + 1;
    for (const SpreadsheetTable::Row &line : table.rows) {
        if (!columnTexts.empty())
            columnTexts[0] << line.name;
        const std::string name = utf8(line.name);
        ok = ok
            && lxw.worksheet_write_string(sheet, row, 0, name.c_str(), line.bold ? bold : nullptr)
                == LXW_NO_ERROR;
        for (std::size_t i = 0; i < line.values.size(); ++i) {
            const int tenths = i < table.decimals.size() && table.decimals[i] > 0 ? 1 : 0;
            if (i + 1 < columnTexts.size())
                columnTexts[i + 1] << QString::number(line.values[i], 'f', tenths);
            ok = ok
                && lxw.worksheet_write_number(sheet, row, static_cast<lxw_col_t>(i + 1),
                       line.values[i], numbers[line.bold ? 1 : 0][tenths])
                    == LXW_NO_ERROR;
        }
        ++row;
    }
    // Room for every title line, name and number; the head line as high as its titles'
    // lines, and in view.
    for (std::size_t col = 0; col < columnTexts.size(); ++col) {
        const auto c = static_cast<lxw_col_t>(col);
        ok = ok
            && lxw.worksheet_set_column(sheet, c, c, columnWidth(columnTexts[col]), nullptr)
                == LXW_NO_ERROR;
    }
    ok = ok
        && lxw.worksheet_set_row(sheet, kHeadRow, double(titleLines) * kLinePoints, nullptr)
            == LXW_NO_ERROR;
    lxw.worksheet_freeze_panes(sheet, kHeadRow + 1, 1);
    return ok;
}

} // namespace

bool SpreadsheetFilesSupported()
{
    return true;
}

bool WriteSpreadsheetFile(const QString &path, const SpreadsheetTable &table)
{
    const XlsxWriterFunctions *functions = XlsxWriter();
    if (!functions)
        return false;
    const XlsxWriterFunctions &lxw = *functions;
    const QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    const QString madePath = folder.filePath(QStringLiteral("sheet.xlsx"));
    const std::string made = QFile::encodeName(madePath).toStdString();
    std::string tmpdir = QFile::encodeName(folder.path()).toStdString();
    lxw_workbook_options options {};
    options.tmpdir = tmpdir.data();
    lxw_workbook *workbook = lxw.workbook_new_opt(made.c_str(), &options);
    if (!workbook)
        return false;
    const bool filled = fillWorkbook(lxw, workbook, table);
    // Closing writes the file and frees the workbook, whether it was filled or not.
    if (lxw.workbook_close(workbook) != LXW_NO_ERROR || !filled)
        return false;
    QByteArray bytes;
    if (ReadRegularFile(madePath, bytes) != FileReadResult::Read || bytes.isEmpty())
        return false;
    return WriteFileAtomically(path, bytes);
}

} // namespace kalvix
