/*
 * Keeps one child tab window filled over the pane and turns the document's hints into tab
 * switches. Create only stores the creation context; CreateTabWindow uses it later, so until then
 * the other methods must cope with a tab window that has no handle. OnUpdate reads the wanted
 * table from the document, translates its view type into a tab index and switches there, while
 * OnActivateView passes activation on to the view inside the current tab. The state they share is
 * in the document: the current and requested view types, the validation flag and the curve flags.
 */
#include "ObjectView.h"

#include "ProjectDoc.h"
#include "ProjectHints.h"
#include "ProjectOptions.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/project_ids.h>
#include <views/MTabBeam.h>

IMPLEMENT_DYNCREATE(ObjectView, CView)

BEGIN_MESSAGE_MAP(ObjectView, CView)
ON_WM_SIZE()
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

namespace {

constexpr UINT kTabWndId = 1;
constexpr int kSampleSets = 12;
constexpr int kLCCurves = 7;
constexpr int kMWDCurves = 9;
constexpr int kLSCalibrations = 33;

bool isValidationType(int type)
{
    return type == 38 || type == 37;
}

bool projectHasValidation()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(ProjectOption::Validation);
}

} // namespace

ObjectView::ObjectView() = default;
ObjectView::~ObjectView() = default;

BOOL ObjectView::Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) {
        return FALSE;
    }
    if (pContext != nullptr) {
        m_context = *pContext;
    }
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->SetActiveView(this);
    }
    return TRUE;
}

void ObjectView::OnDraw(CDC*) {}

ProjectDoc* ObjectView::projectDocument() const
{
    return dynamic_cast<ProjectDoc*>(GetDocument());
}

BOOL ObjectView::CreateTabWindow()
{
    if (m_tabWnd.m_hWnd != nullptr) {
        return TRUE;
    }
    m_tabWnd.SetCreateContext(m_context);
    if (!m_tabWnd.Create(this, kTabWndId)) {
        return FALSE;
    }
    CRect client;
    GetClientRect(&client);
    // OnSize skips the tab window while it has no handle, so the size the pane already has is
    // applied here.
    m_tabWnd.MoveWindow(0, 0, client.Width(), client.Height(), TRUE);
    return TRUE;
}

CView* ObjectView::GetCurrentTabView() const
{
    return m_tabWnd.m_hWnd != nullptr ? dynamic_cast<CView*>(m_tabWnd.GetCurrentView()) : nullptr;
}

void ObjectView::ShowTab(int nIndex, BOOL bShow)
{
    if (GetTabCount() > 0) {
        m_tabWnd.ShowTab(nIndex, bShow);
    }
}

void ObjectView::UpdateValidationTabs()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || !document->IsCorlinth() || GetTabCount() == 0) {
        return;
    }
    const BOOL show = document->validationTabs != 0;
    // Tabs 0 and 1 are the validation tabs. With them hidden, tab 2 is the first one left, so the
    // start index is 2 instead of 0.
    m_tabWnd.ShowTab(0, show);
    m_tabWnd.ShowTab(1, show);
    m_tabWnd.InitTabs(show ? 0 : 2);
}

void ObjectView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (GetDocument() != nullptr && nType != SIZE_MINIMIZED && m_tabWnd.m_hWnd != nullptr) {
        m_tabWnd.MoveWindow(0, 0, cx, cy, TRUE);
    }
}

void ObjectView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    CView* current = GetCurrentTabView();
    CFrameWnd* frame = GetParentFrame();
    // Forwarded only when this pane itself is being activated; the deactivation notice that
    // SetActiveView sends to the old view has bActivate FALSE and must not start another round.
    if (bActivate && current != nullptr && frame != nullptr && pActivateView == this) {
        frame->SetActiveView(current);
    }
}

void ObjectView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr) {
        return;
    }
    switch (lHint) {
    case projecthint::kTableReady.code:
        if (m_tabWnd.m_hWnd != nullptr) {
            m_tabWnd.SwitchToTab(document->TabIndexOfDbClass(document->currentViewType), FALSE);
        }
        break;
    case projecthint::kShowView.code:
        showRequestedView(*document);
        break;
    case projecthint::kRowTotals.code:
        if (CStatic* label = m_tabWnd.m_hWnd != nullptr ? m_tabWnd.GetTotalRowsLabel() : nullptr) {
            unsigned long long total = 0;
            for (quint32 rows : document->rowTotals) {
                total += rows;
            }
            label->SetWindowText(Resources::format(IDS_PROJECT_TOTAL_ROWS, int(total)));
            label->ShowWindow(SW_SHOW);
        }
        break;
    default:
        break;
    }
}

void ObjectView::showRequestedView(ProjectDoc& document)
{
    // Without validation the validation tables cannot be shown: the sample sets stand in for them.
    const bool validation = projectHasValidation();
    // The replacement is written back to the document before the comparison below: a request for
    // 38 becomes 12, and if 12 is already current nothing more happens.
    if (!validation && isValidationType(document.requestedView)) {
        document.requestedView = kSampleSets;
    }
    if (document.requestedView == document.currentViewType || m_tabWnd.m_hWnd == nullptr) {
        return;
    }
    const int requested = document.requestedView;
    if (isValidationType(requested)) {
        // UpdateValidationTabs may have hidden these tabs, so they are shown before the switch to
        // one of them.
        m_tabWnd.ShowTab(1, TRUE);
        m_tabWnd.ShowTab(0, TRUE);
    }
    if (requested == kLCCurves || requested == kMWDCurves || requested == kLSCalibrations) {
        // Exactly one flag ends up set, for example 9 gives curveMWD alone. Requests for other
        // tables leave the flags as they were.
        document.curveLC = requested == kLCCurves;
        document.curveMWD = requested == kMWDCurves;
        document.curveLS = requested == kLSCalibrations;
    }
    m_tabWnd.SwitchToTab(document.TabIndexOfDbClass(requested), FALSE);
}
