/*
 * Arranges the method-set window's tool bars by the project options and asks the review's views
 * before it closes.
 */
#include "MethSetFrame.h"

#include "ReviewDoc.h"
#include "ReviewHints.h"

IMPLEMENT_DYNCREATE(MethSetFrame, ReviewSideFrame)

MethSetFrame::MethSetFrame() : ReviewSideFrame(false) {}
MethSetFrame::~MethSetFrame() = default;

void MethSetFrame::ApplyProjectOptionsToBars()
{
    if (!m_bBarsCreated)
        return;
    const bool threeD = Has3DOptions();
    if (!threeD)
        hide(ThreeDToolBar());
    const bool pattern = PatternAllowed();
    if (!pattern)
        hide(PatternToolBar());
    else if (!threeD)
        PatternToolBar().DockToTheRightOf(&StandardToolBar());
    // Docked after the pattern bar has been settled, because that bar is its neighbour when
    // allowed; otherwise it follows the standard bar.
    ThreeDToolBar().DockToTheRightOf(pattern ? static_cast<CControlBar*>(&PatternToolBar()) : &StandardToolBar());
    RecalcLayout(TRUE);
}

void MethSetFrame::OnClose()
{
    auto* review = dynamic_cast<ReviewDoc*>(GetActiveDocument());
    // A single refusal keeps the window open.
    if (review != nullptr && !review->ViewsAgree(reviewhint::kQueryBeforeProcessing))
        return;
    ReviewSideFrame::OnClose();
}
