/*
 * Lets the framework create the frame from its runtime class and titles it from a resource string,
 * ignoring the document's name.
 */
#include "CProcMethWnd.h"

#include <resources/Resources.h>
#include <resources/review_ids.h>

IMPLEMENT_DYNCREATE(CProcMethWnd, ReviewSideFrame)

CProcMethWnd::CProcMethWnd() : ReviewSideFrame(false) {}
CProcMethWnd::~CProcMethWnd() = default;

void CProcMethWnd::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(Resources::string(IDS_PROCESSING_METHOD_FRAME_TITLE));
}
