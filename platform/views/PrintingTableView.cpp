/*
 * Passes the steps of the framework's print sequence to a TablePrinter that lives from
 * OnBeginPrinting to OnEndPrinting and is null outside that span.
 */
#include "PrintingTableView.h"

#include <views/TablePrinter.h>

IMPLEMENT_DYNAMIC(PrintingTableView, TableView)

PrintingTableView::PrintingTableView() = default;

PrintingTableView::~PrintingTableView() = default;

BOOL PrintingTableView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void PrintingTableView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_printer = std::make_unique<TablePrinter>(Table());
    m_printer->OnBeginPrinting(pDC, pInfo);
}

void PrintingTableView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // Both tests matter: a screen paint comes without print info and takes the base view's
    // preparation, even while a print run is open.
    if (m_printer != nullptr && pInfo != nullptr)
        m_printer->OnPrepareDC(pDC, pInfo);
    else
        TableView::OnPrepareDC(pDC, pInfo);
}

void PrintingTableView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer != nullptr)
        m_printer->OnPrint(pDC, pInfo);
}

void PrintingTableView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer != nullptr)
        m_printer->OnEndPrinting(pDC, pInfo);
    m_printer.reset();
}
