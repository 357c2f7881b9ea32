// A table view that prints its table, page by page, through the framework's print command: its title is
// the table's print title.
#pragma once

#include <memory>
#include <views/TableView.h>

class TablePrinter;

class PrintingTableView : public TableView
{
    DECLARE_DYNAMIC(PrintingTableView)
public:
    PrintingTableView();
    ~PrintingTableView() override;

    // Asks for the printer and prints the table.
    void PrintList() { OnFilePrint(); }

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

private:
    std::unique_ptr<TablePrinter> m_printer;
};
