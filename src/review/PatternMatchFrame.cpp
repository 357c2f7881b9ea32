#include "PatternMatchFrame.h"

#include <resources/Resources.h>
#include <resources/review_ids.h>

IMPLEMENT_DYNCREATE(PatternMatchFrame, ReviewSideFrame)

BEGIN_MESSAGE_MAP(PatternMatchFrame, ReviewSideFrame)
ON_MESSAGE(WM_MDIACTIVATE, &PatternMatchFrame::OnMDIActivate)
END_MESSAGE_MAP()

PatternMatchFrame::PatternMatchFrame() : ReviewSideFrame(true) {}
PatternMatchFrame::~PatternMatchFrame() = default;

LRESULT PatternMatchFrame::OnMDIActivate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = ReviewSideFrame::OnMDIActivate(wParam, lParam);
    if (reinterpret_cast<HWND>(lParam) == m_hWnd && AnnotationBar() != nullptr &&
        AnnotationBar()->GetSafeHwnd() != nullptr)
        MAnnotateBar::m_pAnnotateBar = AnnotationBar();
    return result;
}

void PatternMatchFrame::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(Resources::string(IDS_PATTERN_MATCH_FRAME_TITLE));
}
