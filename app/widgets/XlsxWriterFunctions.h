#pragma once

// The functions of libxlsxwriter that the spreadsheet file calls, as one table.
//
// Where the library is a shared one (Debian's), the table is filled at the first save by
// loading it (XlsxWriterLoaded.cpp): the library, and OpenSSL's libcrypto and minizip that
// it pulls in, then cost a start nothing, and most starts save no spreadsheet. Where it is
// linked in statically (the Windows build), the table holds the linked functions
// (XlsxWriterLinked.cpp). The header is the one the library was built with either way, so
// every pointer has the library's own type.

#include <xlsxwriter.h>

namespace kalvix {

struct XlsxWriterFunctions
{
    // Named as the library names them, so that a call reads as its documentation writes it.
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_set_properties) workbook_set_properties = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_text_wrap) format_set_text_wrap = nullptr;
    decltype(&::format_set_align) format_set_align = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_set_row) worksheet_set_row = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
};

// The library's functions, or null when it cannot be loaded (not installed, or without one
// of them). Asked on the window's thread only.
const XlsxWriterFunctions *XlsxWriter();

} // namespace kalvix
