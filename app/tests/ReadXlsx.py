"""Prints an .xlsx file's first sheet as the tests read it back, one line per row that
holds anything, cells separated by tabs: a text as s:<text>, a number as n:<value> with
@<number format>, each followed by !b when bold. The sheet's name comes first."""

import sys

import openpyxl

workbook = openpyxl.load_workbook(sys.argv[1])
sheet = workbook.worksheets[0]
print(sheet.title)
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
        print("\t".join(cells))
