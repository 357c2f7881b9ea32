/*
 * Prints a table page by page with the grid's column order and relative widths. OnBeginPrinting
 * clears m_rowsPerPage, the first OnPrint then measures the page through layout, and later pages
 * reuse those measures. OnPrepareDC and OnPrint both work out from m_rowsPerPage where the rows
 * end.
 */
#include "TablePrinter.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <framework/ui/drawing/CDC.h>
#include <views/TableInteractor.h>
#include <views/TableModel.h>

void TablePrinter::PrintRows(int first, int count)
{
    m_first = std::max(0, first);
    m_count = std::max(0, count);
}

// A negative m_count means all rows from m_first on. With 50 rows, m_first 45 and m_count 10, the
// answer is 5.
int TablePrinter::rowCount() const
{
    const int available = std::max(0, m_table.NumRows() - m_first);
    return m_count < 0 ? available : std::min(m_count, available);
}

void TablePrinter::OnBeginPrinting(CDC*, CPrintInfo*)
{
    m_rowsPerPage = 0;
}

void TablePrinter::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // Page 1 is always printed (an empty table still shows its headings); later pages while rows remain.
    if (info->m_nCurPage > 1 && m_rowsPerPage > 0 &&
        long(info->m_nCurPage - 1) * m_rowsPerPage >= rowCount())
        info->m_bContinuePrinting = false;
}

void TablePrinter::layout(CDC* dc, const CRect& area)
{
    m_lineHeight = dc->GetTextExtent("Xg").cy * 5 / 4 + 1;
    const int titleLines = m_table.GetPrintTitle().IsEmpty() ? 0 : 2;
    // A title takes two lines, its text and a gap, and the headings one more.
    m_top = area.top + (titleLines + 1) * m_lineHeight;
    // At least 1, since 0 means not yet measured and would keep the pages from advancing.
    m_rowsPerPage = std::max(1, (area.bottom - m_top) / m_lineHeight);
    const TableModel* model = m_table.Model();
    QHeaderView* header = m_table.Grid()->horizontalHeader();
    long total = 0;
    for (int col = 0; col < model->ColCount(); ++col)
        total += header->sectionSize(col);
    m_widths.clear();
    // Sections of 100, 200 and 100 on a width of 1000 become 250, 500 and 250. Rounding down keeps
    // the sum within the area.
    for (int col = 0; col < model->ColCount(); ++col)
        m_widths.push_back(total > 0 ? int(long(header->sectionSize(col)) * area.Width() / total) : 0);
}

void TablePrinter::OnPrint(CDC* dc, CPrintInfo* info)
{
    const CRect area = info->m_rectDraw;
    if (m_rowsPerPage == 0)
        layout(dc, area);
    const TableModel* model = m_table.Model();
    QHeaderView* header = m_table.Grid()->horizontalHeader();
    int y = area.top;
    if (!m_table.GetPrintTitle().IsEmpty()) {
        dc->TextOut(area.left, y, m_table.GetPrintTitle());
        y += 2 * m_lineHeight;
    }
    auto drawLine = [&](int top, auto&& textOf) {
        int x = area.left;
        for (int visual = 0; visual < model->ColCount(); ++visual) {
            // The user may have moved columns: drawing goes by visual position, while m_widths and
            // the model go by logical column.
            const int col = header->logicalIndex(visual);
            CRect cell(x + m_lineHeight / 8, top, x + m_widths[size_t(col)] - m_lineHeight / 8, top + m_lineHeight);
            CString text = textOf(col);
            const int type = model->Field(col).type;
            const bool right = type == FieldTypeInt || type == FieldTypeShort || type == FieldTypeDouble;
            dc->DrawText(text, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (right ? DT_RIGHT : DT_LEFT));
            x += m_widths[size_t(col)];
        }
    };
    drawLine(y, [&](int col) { return CString(model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString()); });
    dc->MoveTo(area.left, y + m_lineHeight);
    dc->LineTo(area.right, y + m_lineHeight);
    // Counted within the printed range; m_first is added only when the cell is read.
    const int first = int(info->m_nCurPage - 1) * m_rowsPerPage;
    const int last = std::min(rowCount(), first + m_rowsPerPage);
    for (int line = first; line < last; ++line)
        drawLine(m_top + (line - first) * m_lineHeight,
                 [&](int col) { return model->CellText(m_first + line, col); });
    // The page that prints the last row becomes the final one; for an empty table that is page 1.
    if (last >= rowCount())
        info->SetMaxPage(info->m_nCurPage);
}

void TablePrinter::OnEndPrinting(CDC*, CPrintInfo*) {}
