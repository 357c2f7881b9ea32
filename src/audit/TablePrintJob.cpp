#include "TablePrintJob.h"

#include <algorithm>
#include <framework/ui/windows/CView.h>
#include <memory>
#include <views/TableInteractor.h>
#include <views/TablePrinter.h>

namespace {

// The framework prints views: this one stands in for the table while the job runs, hidden, and leaves
// the pages to the table printer.
class TablePrintView : public CView
{
public:
    explicit TablePrintView(TableInteractor& table) : m_table(table) {}

    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_printer = std::make_unique<TablePrinter>(m_table);
        std::vector<int> rows = m_table.GetSelectedRows();
        std::sort(rows.begin(), rows.end());
        if (!rows.empty() && rows.back() - rows.front() + 1 == int(rows.size()))
            m_printer->PrintRows(rows.front(), int(rows.size()));
        m_printer->OnBeginPrinting(pDC, pInfo);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        if (m_printer != nullptr && pInfo != nullptr)
            m_printer->OnPrepareDC(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        if (m_printer != nullptr)
            m_printer->OnPrint(pDC, pInfo);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        if (m_printer != nullptr)
            m_printer->OnEndPrinting(pDC, pInfo);
        m_printer.reset();
    }

private:
    TableInteractor& m_table;
    std::unique_ptr<TablePrinter> m_printer;
};

} // namespace

void TablePrintJob::Print(TableInteractor& table, const CString& title, CWnd* parent)
{
    table.SetPrintTitle(title);
    auto* view = new TablePrintView(table);
    // The window's text names the print job.
    if (!view->Create(nullptr, title, WS_CHILD, CRect(0, 0, 0, 0), parent, 0)) {
        delete view;
        return;
    }
    const CWnd::Guard alive(view);
    view->OnFilePrint();
    if (alive)
        view->DestroyWindow(); // a view deletes itself with its window
}
