/*
 * Ends the view-as history before a tab switch unless a view-as move is under way; without a
 * project document only the base switch runs.
 */
#include "ProjectTabBeam.h"

#include "ProjectDoc.h"

#include <framework/ui/windows/CFrameWnd.h>

IMPLEMENT_DYNCREATE(ProjectTabBeam, MTabBeam)

void ProjectTabBeam::SwitchView(int nIndex)
{
    CFrameWnd* frame = GetParentFrame();
    if (auto* document = frame != nullptr ? dynamic_cast<ProjectDoc*>(frame->GetActiveDocument()) : nullptr;
        document != nullptr && !document->viewAsHistory.navigating) {
        document->viewAsHistory.Clear();
    }
    MTabBeam::SwitchView(nIndex);
}
