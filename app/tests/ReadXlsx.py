"""Prints an .xlsx file's first sheet as the tests read it back, one line per row that
holds anything, cells separated by tabs: a text as s:<text> (a line break in it as \\n), a
number as n:<value> with @<number format>, each followed by !b when bold and !w when the
cell wraps its text. The sheet's name comes first.

With --layout it prints the sheet's layout instead: a line "col <letter> <width>" for each
column given a width, then "row <number> <height>" for each row given a height.

With --expect FILE, compares the lines with FILE's instead (a test under Wine hands the
file over with the lines it must give) and fails, showing both, when they differ."""

import sys

import openpyxl


def sheet_lines(path):
    workbook = openpyxl.load_workbook(path)
    sheet = workbook.worksheets[0]
    lines = [sheet.title]
    for row in sheet.iter_rows():
        cells = []
        for cell in row:
            value = cell.value
            if value is None:
                continue
            if isinstance(value, (int, float)) and not isinstance(value, bool):
                text = "n:%s@%s" % (format(value, "g"), cell.number_format)
            else:
                text = "s:%s" % str(value).replace("\n", "\\n")
            if cell.font is not None and cell.font.b:
                text += "!b"
            if cell.alignment is not None and cell.alignment.wrap_text:
                text += "!w"
            cells.append(text)
        if cells:
            lines.append("\t".join(cells))
    return lines


def layout_lines(path):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    lines = []
    for letter, column in sorted(sheet.column_dimensions.items()):
        if column.width:
            # A width set for a range of columns stands on its first column only.
            first, last = column.min or 1, column.max or 1
            for index in range(first, last + 1):
                lines.append("col %s %s" % (openpyxl.utils.get_column_letter(index), column.width))
    for number, row in sorted(sheet.row_dimensions.items()):
        if row.height:
            lines.append("row %d %s" % (number, row.height))
    return lines


if sys.argv[1] == "--expect":
    with open(sys.argv[2], encoding="utf-8") as expected_file:
        expected = expected_file.read().splitlines()
    actual = sheet_lines(sys.argv[3])
    if actual != expected:
        print("read back:\n%s\nexpected:\n%s" % ("\n".join(actual), "\n".join(expected)))
        sys.exit(1)
    print("%s: %d lines as expected" % (sys.argv[3], len(actual)))
elif "--layout" in sys.argv[2:]:
    print("\n".join(layout_lines(sys.argv[1])))
else:
    print("\n".join(sheet_lines(sys.argv[1])))
