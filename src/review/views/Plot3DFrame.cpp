/*
 * Frames the 3D plot and relays what it cannot handle itself: the two spectrum commands go on to
 * the review window, found through the views of the shared document. Once the bars exist, each
 * resize applies the project's options to them again.
 */
#include "Plot3DFrame.h"

#include "ExtractFrame.h"

#include <framework/ui/windows/CDocument.h>
#include <framework/ui/windows/CView.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <resources/reviewspectra_ids.h>

IMPLEMENT_DYNCREATE(Plot3DFrame, ReviewSideFrame)

Plot3DFrame::Plot3DFrame() : ReviewSideFrame(false) {}
Plot3DFrame::~Plot3DFrame() = default;

BOOL Plot3DFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // Its place once it is restored from maximised.
    MoveWindow(20, 20, 300, 300, FALSE);
    return ReviewSideFrame::OnCreateClient(lpcs, pContext);
}

void Plot3DFrame::OnUpdateFrameTitle(BOOL)
{
    SetWindowText(Resources::string(IDS_PLOT3D_TITLE));
}

void Plot3DFrame::OnSize(UINT nType, int cx, int cy)
{
    // Calls AcquisitionBarFrame's handler directly, not ReviewSideFrame's. A size message can
    // arrive before the bars exist, hence the flag.
    AcquisitionBarFrame::OnSize(nType, cx, cy);
    if (m_bBarsCreated)
        ApplyProjectOptionsToBars();
}

CFrameWnd* Plot3DFrame::reviewWindow()
{
    const CDocument* doc = GetActiveDocument();
    if (doc == nullptr)
        return nullptr;
    POSITION pos = doc->GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* review = dynamic_cast<ExtractFrame*>(doc->GetNextView(pos)->GetParentFrame()))
            return review;
    return nullptr;
}

BOOL Plot3DFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The frame's own route comes first. Only the two spectrum commands are passed on, and nCode
    // goes along unchanged, so the review window also answers whether they are enabled.
    if (ReviewSideFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nID != ID_SPECTRUM_AT_LEFT_EDGE && nID != ID_SHOW_ALL_SPECTRA)
        return FALSE;
    CFrameWnd* review = reviewWindow();
    return review != nullptr && review->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
