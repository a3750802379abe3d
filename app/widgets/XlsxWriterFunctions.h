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

// Every function the file calls, named once: the table, the linked functions and the
// loading are each written from this one list.
#define KALVIX_XLSXWRITER_FUNCTIONS(F)                                                             \
    F(workbook_new_opt)                                                                            \
    F(workbook_close)                                                                              \
    F(workbook_add_worksheet)                                                                      \
    F(workbook_set_properties)                                                                     \
    F(workbook_add_format)                                                                         \
    F(format_set_bold)                                                                             \
    F(format_set_text_wrap)                                                                        \
    F(format_set_align)                                                                            \
    F(format_set_num_format)                                                                       \
    F(worksheet_write_string)                                                                      \
    F(worksheet_write_number)                                                                      \
    F(worksheet_set_column)                                                                        \
    F(worksheet_set_row)                                                                           \
    F(worksheet_freeze_panes)

struct XlsxWriterFunctions
{
    // Named as the library names them, so that a call reads as its documentation writes it.
#define KALVIX_XLSXWRITER_MEMBER(name) decltype(&::name) name = nullptr;
    KALVIX_XLSXWRITER_FUNCTIONS(KALVIX_XLSXWRITER_MEMBER)
#undef KALVIX_XLSXWRITER_MEMBER
};

// The library's functions, or null when it cannot be loaded (not installed, or without one
// of them). Asked on the window's thread only.
const XlsxWriterFunctions *XlsxWriter();

} // namespace kalvix
