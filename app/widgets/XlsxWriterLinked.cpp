// libxlsxwriter linked into the program (the static build of the Windows program): its
// functions are always there.

#include "SpreadsheetFile.h"
#include "XlsxWriterFunctions.h"

namespace kalvix {

const XlsxWriterFunctions *XlsxWriter()
{
    static const XlsxWriterFunctions linked {
        .workbook_new_opt = &::workbook_new_opt,
        .workbook_close = &::workbook_close,
        .workbook_add_worksheet = &::workbook_add_worksheet,
        .workbook_set_properties = &::workbook_set_properties,
        .workbook_add_format = &::workbook_add_format,
        .format_set_bold = &::format_set_bold,
        .format_set_text_wrap = &::format_set_text_wrap,
        .format_set_align = &::format_set_align,
        .format_set_num_format = &::format_set_num_format,
        .worksheet_write_string = &::worksheet_write_string,
        .worksheet_write_number = &::worksheet_write_number,
        .worksheet_set_column = &::worksheet_set_column,
        .worksheet_set_row = &::worksheet_set_row,
        .worksheet_freeze_panes = &::worksheet_freeze_panes,
    };
    return &linked;
}

bool SetSpreadsheetLibraryForTesting(const QString &)
{
    return false; // nothing is loaded, so nothing can be missing
}

} // namespace kalvix
