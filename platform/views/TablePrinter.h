// Prints a table: the print title on every page, the headings, then as many rows as fit, page after
// page. Columns keep their screen proportions, scaled to the page width.
#pragma once

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/PrintJob.h>
#include <vector>

class TableInteractor;

class TablePrinter : public IPrintable
{
public:
    explicit TablePrinter(TableInteractor& table) : m_table(table) {}

    // Rows on a full page, known once the first page was laid out.
    int RowsPerPage() const { return m_rowsPerPage; }
    // Prints only the `count` rows from `first` on (a selection that is one run) instead of every row.
    void PrintRows(int first, int count);

    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;

private:
    void layout(CDC* dc, const CRect& area);
    // The rows printed: every row of the table unless PrintRows chose a run of them.
    int rowCount() const;

    int m_first = 0;
    int m_count = -1;

    TableInteractor& m_table;
    int m_rowsPerPage = 0;
    int m_lineHeight = 0;
    int m_top = 0; // where rows start below title and headings
    std::vector<int> m_widths;
};
