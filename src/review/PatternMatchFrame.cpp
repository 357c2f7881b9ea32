/*
 * Stacks the whole-chromatogram view over the alignment view and passes the window's commands to
 * them. The window keeps the display mode itself, which lets the menu show the current choice
 * without asking a view. The view accessors answer null until the splitter has its window, so each
 * handler checks before it uses one.
 */
#include "PatternMatchFrame.h"

#include "ReviewDoc.h"

#include <framework/ui/windows/CCmdUI.h>
#include <resources/Resources.h>
#include <resources/patternmatch_ids.h>
#include <resources/review_ids.h>
#include <review/views/FullPatternView.h>
#include <review/views/PatternAlignView.h>

IMPLEMENT_DYNCREATE(PatternMatchFrame, ReviewSideFrame)

BEGIN_MESSAGE_MAP(PatternMatchFrame, ReviewSideFrame)
ON_COMMAND_RANGE(ID_PATTERN_MODE_OVERLAY, ID_PATTERN_MODE_SWEPT, &PatternMatchFrame::OnDisplayMode)
ON_UPDATE_COMMAND_UI_RANGE(ID_PATTERN_MODE_OVERLAY, ID_PATTERN_MODE_SWEPT, &PatternMatchFrame::OnUpdateDisplayMode)
ON_COMMAND(ID_PATTERN_ZOOM_REGION, &PatternMatchFrame::OnZoomToRegion)
ON_COMMAND(ID_PATTERN_ZOOM_REGION_WIDE, &PatternMatchFrame::OnZoomToRegionWide)
ON_UPDATE_COMMAND_UI(ID_PATTERN_ZOOM_REGION, &PatternMatchFrame::OnUpdateZoomToRegion)
ON_UPDATE_COMMAND_UI(ID_PATTERN_ZOOM_REGION_WIDE, &PatternMatchFrame::OnUpdateZoomToRegion)
END_MESSAGE_MAP()

namespace {
// The modes in the order of their commands' ids: 22725, 22726, 22727, 22728.
constexpr int kModeByCommand[] = {0, 1, 3, 2};
// Both panes are created with this height.
constexpr int kInitialFullHeight = 300;
} // namespace

PatternMatchFrame::PatternMatchFrame() : ReviewSideFrame(true) {}
PatternMatchFrame::~PatternMatchFrame() = default;

int PatternMatchFrame::ModeOfCommand(UINT command)
{
    // The range check also guards the table below, which needs one element for each id of the
    // range. Command 22727 has offset 2 and gives mode 3, while 22728 has offset 3 and gives mode
    // 2.
    if (command < ID_PATTERN_MODE_OVERLAY || command > ID_PATTERN_MODE_SWEPT)
        return -1;
    return kModeByCommand[command - ID_PATTERN_MODE_OVERLAY];
}

BOOL PatternMatchFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // The splitter must exist before its panes; the first step that fails ends the chain and the
    // window is not created.
    if (!m_splitter.CreateStatic(this, 2, 1) ||
        !m_splitter.CreateView(0, 0, RUNTIME_CLASS(FullPatternView), CSize(100, kInitialFullHeight), pContext) ||
        !m_splitter.CreateView(1, 0, RUNTIME_CLASS(PatternAlignView), CSize(100, kInitialFullHeight), pContext))
        return FALSE;
    SetActiveView(static_cast<CView*>(m_splitter.GetPane(0, 0)), FALSE);
    return TRUE;
}

FullPatternView* PatternMatchFrame::FullView() const
{
    // Menu updates can arrive before the splitter is created, when there is no pane to ask for.
    return m_splitter.IsWindow() ? dynamic_cast<FullPatternView*>(m_splitter.GetPane(0, 0)) : nullptr;
}

PatternAlignView* PatternMatchFrame::AlignView() const
{
    return m_splitter.IsWindow() ? dynamic_cast<PatternAlignView*>(m_splitter.GetPane(1, 0)) : nullptr;
}

void PatternMatchFrame::OnUpdateFrameTitle(BOOL)
{
    // The base class is not called, as it would put the document's name into the title.
    SetWindowText(Resources::string(IDS_PATTERN_MATCH_FRAME_TITLE));
}

void PatternMatchFrame::OnDisplayMode(UINT command)
{
    const int mode = ModeOfCommand(command);
    if (mode < 0)
        return;
    // Stored even when there is no alignment view, so the menu mark follows the command in either
    // case.
    m_mode = mode;
    if (PatternAlignView* align = AlignView())
        align->SetDisplayMode(mode);
}

void PatternMatchFrame::OnUpdateDisplayMode(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // The four items share this handler; the one whose mode equals m_mode gets the mark.
    pCmdUI->SetRadio(ModeOfCommand(pCmdUI->m_nID) == m_mode);
}

void PatternMatchFrame::OnZoomToRegion()
{
    if (FullPatternView* full = FullView())
        full->ZoomToRegion(1.0);
}

void PatternMatchFrame::OnZoomToRegionWide()
{
    if (FullPatternView* full = FullView())
        full->ZoomToRegion(2.0);
}

void PatternMatchFrame::OnUpdateZoomToRegion(CCmdUI* pCmdUI)
{
    const FullPatternView* full = FullView();
    const auto* doc = dynamic_cast<ReviewDoc*>(GetActiveDocument());
    // Zooming needs a sweep to show and a region to zoom to, and the document marks a missing
    // region with kNoRegion.
    pCmdUI->Enable(full != nullptr && full->Sweep() != nullptr && doc != nullptr &&
                   doc->m_patternRegionStart != patternregion::kNoRegion);
}
