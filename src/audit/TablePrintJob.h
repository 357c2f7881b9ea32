// Prints a table that is not a view of its own (a dialog's list, a form's table) through the program's
// print path: the Print dialog, a printer or a PDF file, the table printer's pages under a title. One
// unbroken run of selected rows prints alone; any other selection prints every row.
#pragma once

#include <framework/core/CString.h>

class CWnd;
class TableInteractor;

namespace TablePrintJob {

// Asks for the printer over `parent` and prints `table` with `title` on every page.
void Print(TableInteractor& table, const CString& title, CWnd* parent);

} // namespace TablePrintJob
