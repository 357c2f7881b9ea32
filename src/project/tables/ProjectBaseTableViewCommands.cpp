// The commands every project table offers beside its own: copying its text, printing it, routing find
// and open to a floating window, and starting new processing and export methods for chosen projects
// (ProjectBaseTableViewLaunchers.cpp holds the launchers themselves).
#include "ProjectBaseTableView.h"

#include <QApplication>
#include <algorithm>
#include <base/data/ProjectContext.h>
#include <framework/ui/clipboard/Clipboard.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <project/ProjectDoc.h>
#include <project/ViewPrefSelectDlg.h>
#include <resources/common_ids.h>
#include <views/TableModel.h>
#include <views/TablePrinter.h>

// When set, OnPrintTable hands the whole job to this hook and prints nothing itself; the flag says
// whether the selected rows form one run.
std::function<void(ProjectBaseTableView&, bool contiguous)> ProjectBaseTableView::printRequest;

namespace {

// Whether the rows, in any order, are one unbroken run.
bool IsUnbrokenRowRun(std::vector<int> rows)
{
    // An empty selection counts as no run, and front() and back() below need at least one row.
    if (rows.empty())
        return false;
    std::sort(rows.begin(), rows.end());
    // Rows 7, 5, 6 sort to 5, 6, 7, and 7 - 5 + 1 = 3 matches the size; rows 5 and 7 span 3 but
    // are only 2. The test relies on each row being listed once.
    return rows.back() - rows.front() + 1 == int(rows.size());
}

CString tableDisplayName(int viewType)
{
    // A view type that is not among the offered tables gives an empty name, so the print title is
    // then just the frame text and a space.
    for (const ViewSelection& table : ViewPrefSelectDlg::Offered(true, true))
        if (table.viewType == viewType)
            return table.name;
    return CString();
}

} // namespace

void ProjectBaseTableView::OnCopyText()
{
    // Whatever an earlier copy of objects left there goes: only the text is on the clipboard.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    CopyToClipboard();
}

void ProjectBaseTableView::OnUpdateCopyText(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CopyTextState() != 0);
}

CString ProjectBaseTableView::PrintTitle() const
{
    CString frameText;
    if (const CFrameWnd* frame = GetParentFrame())
        frame->GetWindowText(frameText);
    return frameText + " " + tableDisplayName(m_viewType);
}

void ProjectBaseTableView::OnPrintTable()
{
    if (ProjectContext::Current() == nullptr)
        return;
    // Set before the branch, so the title is in place for the hook and for OnFilePrint alike.
    Table().SetPrintTitle(PrintTitle());
    const bool contiguous = IsUnbrokenRowRun(Table().GetSelectedRows());
    if (printRequest) {
        printRequest(*this, contiguous);
        return;
    }
    // One run of selected rows prints alone; any other selection prints the whole table.
    m_printRows = contiguous ? Table().GetSelectedRows() : std::vector<int>();
    OnFilePrint();
    // The rows serve this one print: OnBeginPrinting reads them, and a print started in another
    // way must find them empty to get the whole table.
    m_printRows.clear();
}

void ProjectBaseTableView::OnUpdatePrintTable(CCmdUI* pCmdUI)
{
    const TableModel* model = Table().Model();
    pCmdUI->Enable(model != nullptr && model->ColCount() > 0 && Table().NumRows() > 0);
}

void ProjectBaseTableView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // One printer lives for one job: it is made here, used by OnPrepareDC and OnPrint, and dropped
    // in OnEndPrinting.
    m_printer = std::make_unique<TablePrinter>(Table());
    if (!m_printRows.empty()) {
        const auto [first, last] = std::minmax_element(m_printRows.begin(), m_printRows.end());
        // The selection may come in any order, so the range is taken from its ends: rows 7, 5, 6
        // become first row 5, count 3.
        m_printer->PrintRows(*first, *last - *first + 1);
    }
    m_printer->OnBeginPrinting(pDC, pInfo);
}

void ProjectBaseTableView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // Without print info, or outside a job, the DC is prepared for the ordinary view by the base
    // class.
    if (pInfo != nullptr && m_printer)
        m_printer->OnPrepareDC(pDC, pInfo);
    else
        TableView::OnPrepareDC(pDC, pInfo);
}

void ProjectBaseTableView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer)
        m_printer->OnPrint(pDC, pInfo);
}

void ProjectBaseTableView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer)
        m_printer->OnEndPrinting(pDC, pInfo);
    m_printer.reset();
}

// Returns true when the caller should act itself, that is when the main frame or a table view is
// the active window. An active floating frame gets the command sent instead and the result is
// false. Command 0 sends nothing and only asks.
bool ProjectBaseTableView::RouteToActiveFrame(UINT command)
{
    CWnd* active = CWnd::FromWidget(QApplication::activeWindow());
    const CFrameWnd* ownFrame = GetParentFrame();
    // The view's own frame sits inside the main frame, so the main frame is one parent further up.
    CFrameWnd* mainFrame = ownFrame != nullptr ? ownFrame->GetParentFrame() : nullptr;
    if (active == nullptr || mainFrame == nullptr)
        return false;
    if (active == mainFrame)
        return true;
    if (auto* frame = dynamic_cast<CFrameWnd*>(active)) {
        if (frame->GetActiveView() != nullptr && command != 0)
            frame->SendMessage(WM_COMMAND, command, 0);
        return false;
    }
    return dynamic_cast<TableView*>(active) != nullptr;
}

void ProjectBaseTableView::OnFind()
{
    // The result is not needed: with the main frame active there is nothing more to do here.
    RouteToActiveFrame(ID_EDIT_FIND);
}

void ProjectBaseTableView::OnUpdateFind(CCmdUI* pCmdUI)
{
    auto* active = dynamic_cast<CFrameWnd*>(CWnd::FromWidget(QApplication::activeWindow()));
    const CFrameWnd* ownFrame = GetParentFrame();
    AFX_CMDHANDLERINFO handler;
    // As in MFC, passing handler info only asks whether the frame's command chain would handle
    // find; it does not run it.
    pCmdUI->Enable(active != nullptr && ownFrame != nullptr && active != ownFrame->GetParentFrame() &&
                   active->GetActiveView() != nullptr &&
                   active->OnCmdMsg(ID_EDIT_FIND, CN_COMMAND, nullptr, &handler));
}

void ProjectBaseTableView::OnOpenSelected()
{
    const ProjectDoc* document = projectDocument();
    // Routing comes first, so a floating frame gets the command even while this document is busy.
    if (RouteToActiveFrame(ID_FILE_OPEN) && document != nullptr && document->busy == 0)
        OpenSelectedObject(0, 0, 0);
}

void ProjectBaseTableView::OnUpdateOpenSelected(CCmdUI* pCmdUI)
{
    const ProjectDoc* document = projectDocument();
    pCmdUI->Enable(!RouteToActiveFrame(0) && document != nullptr && document->busy == 0);
}

void ProjectBaseTableView::RefreshCommandUi()
{
    // Updates the command states now instead of at the next idle moment; the invalidate and update
    // below repaint the table at once too.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, 1, 0, TRUE, TRUE);
    Invalidate(TRUE);
    UpdateWindow();
}
