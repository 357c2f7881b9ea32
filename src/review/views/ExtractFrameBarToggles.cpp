// The review window's bars as the user leaves them: shown or hidden from the View menu, and kept with
// the pane sizes for the next start.
#include "ExtractFrame.h"

#include <algorithm>
#include <base/data/Pref.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CDockState.h>
#include <resources/reviewbars_ids.h>

namespace {

const CString kBarsOwner = "ReviewBars";
const CString kBarsName = "V1.0";

// Only the tool bars are kept: the frame's other bars share the window id 0 and so cannot be told
// apart in a stored state.
bool isKeptBar(UINT id)
{
    return id == ExtractFrame::kReviewToolBarId || id == ExtractFrame::kPatternToolBarId ||
           id == ExtractFrame::k3DToolBarId || id == ExtractFrame::kDisplayToolBarId ||
           id == ExtractFrame::kSpectralIndexToolBarId;
}

void keepOnlyToolBars(CDockState& state)
{
    std::erase_if(state.m_arrBarInfo, [](const CControlBarInfo& info) { return !isKeptBar(info.m_nBarID); });
}

} // namespace

CControlBar* ExtractFrame::barOfToggle(UINT command)
{
    switch (command) {
    case ID_VIEW_REVIEW_TOOLBAR:
        return &m_wndToolBar;
    case ID_VIEW_PATTERN_TOOLBAR:
        return &m_wndPatternBar;
    case ID_VIEW_3D_TOOLBAR:
        return &m_wnd3DBar;
    case ID_VIEW_DISPLAY_TOOLBAR:
        return &m_wndDisplayBar;
    case ID_VIEW_SPECTRAL_INDEX_TOOLBAR:
        return &m_wndSpectralIndexBar;
    case ID_VIEW_EXTRACTION_BAR:
        return &m_wndExtractionBar;
    case ID_VIEW_INTEGRATION_BAR:
        return &m_wndIntegrationBar;
    default:
        return nullptr;
    }
}

BOOL ExtractFrame::OnToggleBar(UINT nID)
{
    CControlBar* bar = barOfToggle(nID);
    if (isIdle() && bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsWindowEnabled())
        ShowControlBar(bar, bar->IsVisible() ? FALSE : TRUE, FALSE);
    return TRUE;
}

void ExtractFrame::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    CControlBar* bar = barOfToggle(pCmdUI->m_nID);
    // A bar the project leaves out is disabled and has no caption.
    const bool present = bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->IsWindowEnabled();
    pCmdUI->Enable(isIdle() && present);
    pCmdUI->SetCheck(present && bar->IsVisible() ? 1 : 0);
}

void ExtractFrame::storeBarState()
{
    CDockState state;
    GetDockState(state);
    keepOnlyToolBars(state);
    const std::vector<uint8_t> bytes = state.SaveState();
    std::unique_ptr<CArchive> ar = Pref::CreateArchive(CArchive::store, 0);
    if (ar == nullptr)
        return;
    *ar << uint32_t(bytes.size());
    ar->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    Pref::StorePref(kBarsOwner, kBarsName, *ar);
}

void ExtractFrame::loadBarState()
{
    std::vector<uint8_t> bytes;
    const int rc = Pref::Load(kBarsOwner, kBarsName, [&bytes](CArchive& ar) {
        uint32_t size = 0;
        ar >> size;
        if (size > ar.BytesLeft())
            AfxThrowArchiveException(CArchiveException::endOfFile);
        bytes.resize(size);
        if (size > 0)
            ar.EnsureRead(bytes.data(), size);
    });
    CDockState state;
    if (rc != 0 || !state.LoadState(bytes))
        return;
    keepOnlyToolBars(state);
    SetDockState(state);
    // What the project leaves out and what the data calls for come before what was kept.
    ApplyProjectOptionsToBars();
    ArrangeBars();
}
