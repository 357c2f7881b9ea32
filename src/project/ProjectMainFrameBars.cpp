// The project frame's bars and their two layouts.
#include "ProjectDoc.h"
#include "ProjectMainFrame.h"

#include <base/data/Environment.h>
#include <resources/Resources.h>
#include <resources/project_ids.h>

namespace {

constexpr UINT kToolBarId = 0xE800;
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP;
constexpr DWORD kToolBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
constexpr int kRowsPerPageDigits = 9;
constexpr int kRowsPerPageFieldId = 28765;
// The largest number of nine digits. It fits the int32_t that holds the value, whose limit is
// 2147483647, while ten digits could exceed it.
constexpr double kRowsPerPageMaximum = 999999999.0;

} // namespace

UINT ProjectMainFrame::FilterBarTemplate()
{
    return Environment::IsTolvane2() ? UINT(IDD_FILTER_BAR) : UINT(IDD_FILTER_BAR_CLASSIC);
}

// Makes each bar in turn and stops at the first failure, which OnCreate turns into a failed frame.
// The layout is chosen last, because dockFirstBar needs the bars to exist.
bool ProjectMainFrame::createBars()
{
    // The frame must accept docking before a bar can be docked to it.
    EnableDocking(CBRS_ALIGN_ANY);
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kBarStyle, CRect(0, 0, 0, 0), kToolBarId) ||
        !m_wndToolBar.LoadToolBar(IDR_PROJECT_TOOLBAR)) {
        return false;
    }
    // Added to the current style, so the bits given at creation stay set.
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | kToolBarExtras);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);

    if (!m_wndViewAsBar.Create(this, IDD_VIEW_AS_BAR, CBRS_TOP, IDD_VIEW_AS_BAR)) {
        return false;
    }
    m_wndViewAsBar.SetWindowText(Resources::string(IDS_VIEW_AS_BAR));
    m_wndViewAsBar.EnableDocking(CBRS_ALIGN_ANY);

    if (!m_wndFilterBar.Create(this, FilterBarTemplate(), CBRS_TOP, FilterBarTemplate())) {
        return false;
    }
    m_wndFilterBar.EnableDocking(CBRS_ALIGN_ANY);
    // The rows per page: whole numbers of at most nine digits.
    m_rowsPerPageDef = FieldDef(kRowsPerPageFieldId, FieldTypeInt, 0, 20, 0, 0.0, kRowsPerPageMaximum, false,
                                0, 0, CString(), CString());
    // The edit is a control of the filter bar, so that bar has to be created first.
    if (!m_rowsPerPage.SubclassEdit(IDC_ROWS_PER_PAGE, &m_wndFilterBar)) {
        return false;
    }
    // Both pointers refer to members of the frame, not to locals, so they stay valid after this
    // method returns.
    m_rowsPerPage.SetFieldDef(&m_rowsPerPageDef, &m_rowsPerPageValue);
    m_rowsPerPage.LimitText(kRowsPerPageDigits);

    if (!m_wndSelectionBar.Create(this, IDD_SELECTION_BAR, CBRS_TOP, IDD_SELECTION_BAR)) {
        return false;
    }
    m_wndSelectionBar.EnableDocking(0);
    m_wndSelectionBar.EnableWindow(TRUE);
    ShowControlBar(&m_wndSelectionBar, FALSE, FALSE);

    if (!m_wndExpressBar.Create(this)) {
        return false;
    }
    DockControlBar(&m_wndExpressBar, AFX_IDW_DOCKBAR_BOTTOM);
    m_wndExpressBar.LoadBarPrefs();

    // The views are not active yet: the document is the one the frame is made for.
    auto* document = dynamic_cast<ProjectDoc*>(m_pCreatingDocument);
    // The selection layout needs both the mode and a non-zero action; a missing document gets the
    // normal layout.
    if (document != nullptr && document->dataSelectionMode == 1 && document->action != 0) {
        ShowSelectionBars();
    } else {
        ShowNormalBars();
    }
    return true;
}

// Swaps the first bar of the top row and rebuilds the row after it. Both layouts use it with the
// arguments exchanged, so either can follow the other.
void ProjectMainFrame::dockFirstBar(CControlBar& first, CControlBar& hidden)
{
    hidden.EnableDocking(0);
    ShowControlBar(&hidden, FALSE, FALSE);
    // Gives back the docking that an earlier call, or createBars for the selection bar, had turned
    // off.
    first.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
    ShowControlBar(&first, TRUE, FALSE);
    // Each bar is placed relative to the one before it, so the order is first bar, view-as bar,
    // filter bar.
    DockControlBarRightOf(&m_wndViewAsBar, &first);
    ShowControlBar(&m_wndViewAsBar, TRUE, FALSE);
    DockControlBarRightOf(&m_wndFilterBar, &m_wndViewAsBar);
    ShowControlBar(&m_wndFilterBar, TRUE, FALSE);
    RecalcLayout();
}

void ProjectMainFrame::ShowNormalBars()
{
    dockFirstBar(m_wndToolBar, m_wndSelectionBar);
}

void ProjectMainFrame::ShowSelectionBars()
{
    dockFirstBar(m_wndSelectionBar, m_wndToolBar);
}
