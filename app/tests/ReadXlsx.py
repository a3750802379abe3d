"""Prints an .xlsx file's first sheet as the tests read it back, one line per row that
holds anything, cells separated by tabs: a text as s:<text>, a number as n:<value> with
@<number format>, each followed by !b when bold. The sheet's name comes first.

With --expect FILE, compares those lines with FILE's instead (a test under Wine hands the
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
                text = "s:%s" % value
            if cell.font is not None and cell.font.b:
                text += "!b"
            cells.append(text)
        if cells:
            lines.append("\t".join(cells))
    return lines


if sys.argv[1] == "--expect":
    with open(sys.argv[2], encoding="utf-8") as expected_file:
        expected = expected_file.read().splitlines()
    actual = sheet_lines(sys.argv[3])
    if actual != expected:
        print("read back:\n%s\nexpected:\n%s" % ("\n".join(actual), "\n".join(expected)))
        sys.exit(1)
    print("%s: %d lines as expected" % (sys.argv[3], len(actual)))
else:
    print("\n".join(sheet_lines(sys.argv[1])))
