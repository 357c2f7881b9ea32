/*
 * Runs the report window around the report view: it creates the preview bar, routes zoom and close
 * commands, and loads and stores the window's preferences. The frame holds the zoom factor, and
 * views learn of a change through the document's kZoom hint. The page number lives in the view
 * instead, so a timer asks for it with the kCurrentPage hint and writes it into the bar.
 * Preferences are read once, after the document is attached, and written before the documents
 * close.
 */
#include "ReportFrame.h"

#include "CRptDoc.h"
#include "ReportHints.h"
#include "ReportView.h"
#include "ReportWindowRecord.h"
#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <cstdlib>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/annotate_ids.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>
#include <resources/report_ids.h>

IMPLEMENT_DYNCREATE(ReportFrame, AcquisitionBarFrame)

BEGIN_MESSAGE_MAP(ReportFrame, AcquisitionBarFrame)
ON_WM_TIMER()
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &ReportFrame::OnReportView)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &ReportFrame::OnCloseReport)
ON_COMMAND(ID_REPORT_ZOOM_200, [](ReportFrame* f) { f->OnZoomCommand(ID_REPORT_ZOOM_200); })
ON_COMMAND(ID_REPORT_ZOOM_150, [](ReportFrame* f) { f->OnZoomCommand(ID_REPORT_ZOOM_150); })
ON_COMMAND(ID_REPORT_ZOOM_100, [](ReportFrame* f) { f->OnZoomCommand(ID_REPORT_ZOOM_100); })
ON_COMMAND(ID_REPORT_ZOOM_75, [](ReportFrame* f) { f->OnZoomCommand(ID_REPORT_ZOOM_75); })
ON_COMMAND(ID_REPORT_ZOOM_50, [](ReportFrame* f) { f->OnZoomCommand(ID_REPORT_ZOOM_50); })
ON_COMMAND(ID_REPORT_ZOOM_WHOLE, [](ReportFrame* f) { f->OnZoomCommand(ID_REPORT_ZOOM_WHOLE); })
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_200, &ReportFrame::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_150, &ReportFrame::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_100, &ReportFrame::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_75, &ReportFrame::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_50, &ReportFrame::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_ZOOM_WHOLE, &ReportFrame::OnUpdateZoomCommand)
ON_UPDATE_COMMAND_UI(ID_REPORT_LAYOUT, &ReportFrame::OnUpdateLayoutView)
ON_COMMAND(ID_REPORT_LAYOUT, &ReportFrame::OnLayoutView)
ON_COMMAND(ID_FILE_NEW, &ReportFrame::OnNewInLayout)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, &ReportFrame::OnUpdateNewInLayout)
ON_CBN_SELCHANGE(IDC_REPORT_ZOOM, &ReportFrame::OnReportZoomSelect)
ON_CBN_KILLFOCUS(IDC_REPORT_ZOOM, &ReportFrame::OnReportZoomEdit)
ON_CBN_SELCHANGE(IDC_ANNOTATE_TOOLS, &ReportFrame::OnToolChosen)
END_MESSAGE_MAP()

namespace {

// Starting the timer again with this id replaces the running one, so OnReportView can call
// SetTimer without ending up with two.
constexpr UINT_PTR kPageTimer = 1;
constexpr UINT kPageTimerMs = 500;

// The zoom commands in the order of the zoom box's entries.
constexpr UINT kZoomCommands[PreviewBar::kZoomEntries] = {ID_REPORT_ZOOM_200, ID_REPORT_ZOOM_150, ID_REPORT_ZOOM_100,
                                                          ID_REPORT_ZOOM_75,  ID_REPORT_ZOOM_50,  ID_REPORT_ZOOM_WHOLE};

// Gives -1 for a command that is no zoom command; callers test for it before indexing the zoom
// values.
int entryOfCommand(UINT id)
{
    for (int i = 0; i < PreviewBar::kZoomEntries; ++i)
        if (kZoomCommands[i] == id)
            return i;
    return -1;
}

// Exact comparison is enough for the table's own values and for typed ones that divide to the same
// number, such as 150 / 100 = 1.5. Any other zoom gives -1 and is shown as text.
int entryOfZoom(double zoom)
{
    for (int i = 0; i < PreviewBar::kZoomEntries; ++i)
        if (PreviewBar::kZoomValues[i] == zoom)
            return i;
    return -1;
}

} // namespace

ReportFrame::ReportFrame() = default;
ReportFrame::~ReportFrame() = default;

// The cast is needed because GetActiveDocument is not const. The result is null without an active
// document or when it is of another class, so callers check it.
CRptDoc* ReportFrame::report() const
{
    return dynamic_cast<CRptDoc*>(const_cast<ReportFrame*>(this)->GetActiveDocument());
}

double ReportFrame::ZoomOfText(const CString& text)
{
    // atof stops at the first character that is not part of a number, so "75%" gives 0.75. Text
    // without a number reads as 0 and becomes 1.0, while "-20" falls under the lower limit and
    // becomes 0.05.
    double percent = std::atof(text.GetString());
    if (percent == 0.0)
        percent = 100.0;
    else if (percent <= 5.0)
        percent = 5.0;
    else if (percent >= 1000.0)
        percent = 1000.0;
    return percent / 100.0;
}

BOOL ReportFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The child window opens maximised and has no system menu, minimise or maximise box.
    cs.style = (cs.style & ~(WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) | WS_MAXIMIZE;
    return AcquisitionBarFrame::PreCreateWindow(cs);
}

int ReportFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // -1 makes window creation fail, so the bar must exist before anything below touches its
    // controls.
    if (AcquisitionBarFrame::OnCreate(lpcs) == -1)
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndPreviewBar.Create(this))
        return -1;
    if (Environment::IsTolvane2())
        m_wndPreviewBar.HideEditionControls();
    m_wndPreviewBar.InitControls();
    m_preferencesRestored = false;
    // No notification here: this only brings the box in line with the starting zoom. The saved
    // zoom follows when the report view calls RestorePreferences.
    ShowReportZoom(m_reportZoom, false);
    SetTimer(kPageTimer, kPageTimerMs);
    return 0;
}

void ReportFrame::OnUpdateFrameTitle(BOOL)
{
    // The title is fixed, whatever the document is called or the argument says.
    SetWindowText(Resources::string(IDS_REPORT_WINDOW_TITLE));
}

void ReportFrame::OnTimer(UINT_PTR id)
{
    if (id == kPageTimer)
        UpdatePageIndicator();
}

void ReportFrame::UpdatePageIndicator()
{
    CRptDoc* document = report();
    CString text;
    if (document != nullptr && document->NumPages() > 0) {
        // The payload starts at 0 and the report view overwrites it with its page index. The index
        // counts from 0, hence the + 1: index 2 of 5 pages is shown as page 3 of 5.
        CHintPayload<unsigned> page(0);
        document->UpdateAllViews(nullptr, reporthint::kCurrentPage, &page);
        text = Resources::format(IDS_REPORT_PAGE_OF, int(page.value) + 1, document->NumPages());
    }
    CWnd* indicator = m_wndPreviewBar.GetDlgItem(IDC_REPORT_PAGE_INDICATOR);
    CString shown;
    indicator->GetWindowText(shown);
    // Written only on a change, so that the timer does not repaint the control twice a second.
    // Without pages the text is empty.
    if (shown != text)
        indicator->SetWindowText(text);
}

void ReportFrame::OnReportView()
{
    CRptDoc* document = report();
    if (document == nullptr)
        return;
    // Leaves layout mode before generating, so the report view is the one shown and active when
    // the focus is set below.
    ShowLayout(false);
    if (document->Generate() != 0)
        return;
    m_wndPreviewBar.ShowWindow(SW_SHOW);
    if (CView* view = GetActiveView())
        view->SetFocus();
    RecalcLayout();
    SetTimer(kPageTimer, kPageTimerMs);
}

void ReportFrame::OnCloseReport()
{
    CRptDoc* document = report();
    // Must come before the documents close, since the record is captured from the document.
    StorePreferences();
    // A cancelled or failed save keeps the window and the method's changes.
    if (document != nullptr && !document->SaveModified())
        return;
    // Fetched before closing, because closing the documents destroys their frames, this one
    // included. After CloseAllDocuments no member may be used.
    CWnd* main = AfxGetMainWnd();
    if (document != nullptr && document->GetDocTemplate() != nullptr)
        document->GetDocTemplate()->CloseAllDocuments(FALSE);
    if (main != nullptr)
        main->SendMessage(WM_COMMAND, ID_BROWSE_PROJECT, 0);
}

void ReportFrame::SetReportZoom(double zoom)
{
    if (zoom == m_reportZoom)
        return;
    // Stored before the views are told, so that code reached through the hint already reads the
    // new zoom from GetReportZoom.
    m_reportZoom = zoom;
    ShowReportZoom(zoom, true);
}

void ReportFrame::OnZoomCommand(UINT id)
{
    if (const int entry = entryOfCommand(id); entry >= 0)
        SetReportZoom(PreviewBar::kZoomValues[entry]);
}

void ReportFrame::OnUpdateZoomCommand(CCmdUI* pCmdUI)
{
    const int entry = entryOfCommand(pCmdUI->m_nID);
    pCmdUI->SetCheck(entry >= 0 && PreviewBar::kZoomValues[entry] == m_reportZoom);
}

void ReportFrame::OnReportZoomSelect()
{
    const int entry = m_wndPreviewBar.ZoomBox().GetCurSel();
    // GetCurSel gives -1 when the box holds a typed percentage, which is left to OnReportZoomEdit.
    if (entry >= 0 && entry < PreviewBar::kZoomEntries)
        OnZoomCommand(kZoomCommands[entry]);
}

void ReportFrame::OnReportZoomEdit()
{
    CComboBox& box = m_wndPreviewBar.ZoomBox();
    // The last entry is the whole-page zoom, whose factor is -1.0. It has to be handled before the
    // text is parsed, as ZoomOfText never gives a negative factor.
    if (box.GetCurSel() == PreviewBar::kZoomEntries - 1) {
        SetReportZoom(-1.0);
        return;
    }
    CString text;
    box.GetWindowText(text);
    const double zoom = ZoomOfText(text);
    if (zoom != m_reportZoom) {
        m_reportZoom = zoom;
        ShowReportZoom(zoom, true);
    } else {
        // The box shows the zoom as a percentage again, whatever was typed.
        ShowReportZoom(zoom, false);
    }
}

// Does not store the zoom; callers set m_reportZoom themselves.
void ReportFrame::ShowReportZoom(double zoom, bool notify)
{
    CComboBox& box = m_wndPreviewBar.ZoomBox();
    if (box.m_hWnd != nullptr) {
        if (const int entry = entryOfZoom(zoom); entry >= 0) {
            box.SetCurSel(entry);
        } else {
            CString text;
            text.Format("%.0lf%%", zoom * 100.0);
            // Clearing the selection also clears the edit field, so the text has to be set
            // afterwards. A zoom of 1.25 is shown as 125%.
            box.SetCurSel(-1);
            box.SetWindowText(text);
        }
    }
    CRptDoc* document = report();
    if (notify && document != nullptr && GetActiveView() != nullptr) {
        CHintPayload<double> value(zoom);
        document->UpdateAllViews(nullptr, reporthint::kZoom, &value);
    }
}

void ReportFrame::OnToolChosen()
{
    // Does nothing in layout mode, where the active view is not a ReportView.
    if (auto* view = dynamic_cast<ReportView*>(GetActiveView()))
        view->OnToolChosen();
}


int ReportFrame::RestorePreferences()
{
    if (m_preferencesRestored)
        return 0;
    // Set before loading, so a missing record is not looked for again. OnCreate resets the flag
    // for a new window.
    m_preferencesRestored = true;
    CRptDoc* document = report();
    if (document == nullptr)
        return 0;
    ReportWindowRecord record;
    if (Pref::Load(ReportWindowRecord::kOwner, ReportWindowRecord::kName,
                   [&record](CArchive& ar) { record.Read(ar); }) != 0)
        return 0;
    record.ApplyTo(*document);
    // The document takes its part of the record first; the views are then told the zoom and asked
    // to compute their scroll sizes again.
    m_reportZoom = record.reportZoom;
    ShowReportZoom(m_reportZoom, true);
    document->UpdateAllViews(nullptr, reporthint::kScrollSizes);
    return 1;
}

bool ReportFrame::StorePreferences()
{
    CRptDoc* document = report();
    if (document == nullptr)
        return false;
    std::unique_ptr<CArchive> archive = Pref::CreateArchive();
    ReportWindowRecord::Capture(*document, m_reportZoom).Write(*archive);
    // StorePref reports success as 0, which becomes true here.
    return Pref::StorePref(ReportWindowRecord::kOwner, ReportWindowRecord::kName, *archive) == 0;
}
