#include "TableView.h"

#include <QTableView>
#include <framework/ui/windows/InputTranslation.h>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/PrintJob.h>
#include <resources/tables_ids.h>
#include <views/TableClipboard.h>
#include <views/TableModel.h>
#include <views/TablePrinter.h>

IMPLEMENT_DYNAMIC(TableView, CView)

BEGIN_MESSAGE_MAP(TableView, CView)
ON_COMMAND(ID_TABLE_PROPERTIES, &TableView::OnTableProperties)
ON_WM_KEYDOWN()
ON_WM_CHAR()
END_MESSAGE_MAP()

TableView::TableView() : m_table(this) {}

TableView::~TableView() = default;

int TableView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    QWidget* grid = m_table.Create(GetClientWidget());
    CRect client;
    GetClientRect(&client);
    grid->setGeometry(0, 0, client.Width(), client.Height());
    grid->show();
    kw::ui::routeMouse(*this, m_table.Grid()->viewport());
    // The focus the frame gives the view is the grid's, so that the arrow and page keys move through
    // the rows as in any list the person clicks into.
    GetWidget()->setFocusProxy(grid);
    return 0;
}

LRESULT TableView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK && m_table.MouseMessage(message, wParam, lParam))
        return 0;
    return CView::WindowProc(message, wParam, lParam);
}

void TableView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (QWidget* grid = m_table.Grid())
        grid->setGeometry(0, 0, cx, cy);
}

void TableView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_table.KeyDown(nChar))
        return;
    // Tab means nothing to a view: it neither walks the grid's cells nor leaves for another window.
    if (nChar != VK_TAB)
        CView::OnKeyDown(nChar, nRepCnt, nFlags);
}

void TableView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!m_table.CharTyped(nChar))
        CView::OnChar(nChar, nRepCnt, nFlags);
}

void TableView::OnDraw(CDC*)
{
    // The grid paints itself over the whole client area.
}

void TableView::ColHeadClicked(int fieldId)
{
    const TableModel* model = m_table.Model();
    const bool ascending = !(model->SortField() == fieldId && model->SortAscending());
    SortColumn(fieldId, ascending);
}

bool TableView::CopyToClipboard()
{
    std::vector<int> rows = m_table.GetSelectedRows();
    if (rows.empty())
        for (int r = 0; r < m_table.NumRows(); ++r)
            rows.push_back(r);
    return !rows.empty() && TableClipboard::CopyRows(m_table, rows);
}

bool TableView::PasteFromClipboard()
{
    std::vector<int> fields;
    std::vector<std::vector<CString>> rows;
    return TableClipboard::ReadClipboardRows(fields, rows) && PasteRows(fields, rows);
}

int TableView::PrintTable(CDC& dc, CPrintInfo& info, const char* docName)
{
    TablePrinter printer(m_table);
    return RunPrintJob(printer, dc, info, docName);
}
