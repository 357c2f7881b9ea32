#include "CNoCloseFramePlus.h"

#include "CSampleTableView.h"

IMPLEMENT_DYNCREATE(CNoCloseFramePlus, CFrameWnd)

void CNoCloseFramePlus::OnClose()
{
    // The sample table asks whether to keep its changes; a cancel keeps the window.
    if (auto* table = dynamic_cast<CSampleTableView*>(GetActiveView());
        table != nullptr && !table->SaveModified())
        return;
    CFrameWnd::OnClose();
}
