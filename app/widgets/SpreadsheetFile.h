#pragma once

// A table saved as an .xlsx spreadsheet, for the reports a clerk opens in a spreadsheet
// program: one sheet with a bold title line, a line of bold column titles, then the rows,
// each a name and its numbers. Numbers are written as numbers, so the spreadsheet can sum
// them, each column in one number format. A column title may hold line breaks ("\n"); the
// titles wrap there, their line is as high as the title with the most lines, and every
// column is as wide as its longest title line, name or number needs, so that a spreadsheet
// program shows each title whole without the clerk widening anything.
//
// Written with libxlsxwriter where the build has it (SpreadsheetFile.cpp; where the library
// is shared, it is loaded at the first save, see XlsxWriterFunctions.h); a build without it
// (SpreadsheetFileMissing.cpp) says so through SpreadsheetFilesSupported, and the windows
// then offer no spreadsheet file.

#include <QString>
#include <QStringList>

#include <vector>

namespace kalvix {

struct SpreadsheetTable
{
    QString sheetName; // at most 31 characters
    QString title;
    QStringList columnTitles; // the names' column first
    std::vector<int> decimals; // per number column: 0 for whole numbers, 1 for tenths
    struct Row
    {
        QString name;
        std::vector<double> values;
        bool bold = false;
    };
    std::vector<Row> rows;
};

bool SpreadsheetFilesSupported();

// Writes the table to path whole or not at all: the workbook is made in a private
// temporary folder and then goes through the program's atomic writer, so a failed write
// leaves the old file (or none) as it was. False on any failure.
bool WriteSpreadsheetFile(const QString &path, const SpreadsheetTable &table);

// For the tests: the library file the next save loads (empty: the library's own name), so
// that a library missing on the user's computer can be tried. False where the build links
// the library in, or has none, and nothing is loaded that could be missing.
bool SetSpreadsheetLibraryForTesting(const QString &fileName);

} // namespace kalvix
