// Pref's window positions: defined here because they need frames, declared with the preference store.
#include <base/data/Pref.h>
#include <base/data/SqlStatus.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/CDockState.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <vector>

namespace {

constexpr int32_t kLayoutVersion = 1;
constexpr int kPlacement = 1;
constexpr int kShowState = 2;
constexpr int kBars = 4;
const CString kOwner = "Windows";

// A stored rectangle is used only when it is a real window size; anything else is a damaged record.
bool plausible(const CRect& rect)
{
    constexpr int kLimit = 100000;
    return rect.Width() > 0 && rect.Height() > 0 && rect.Width() < kLimit && rect.Height() < kLimit &&
           rect.left > -kLimit && rect.left < kLimit && rect.top > -kLimit && rect.top < kLimit;
}

// The frame's rectangle where MoveWindow places it: a child frame's in its parent's client area.
void placementRect(const CFrameWnd& frame, CRect& rect)
{
    frame.GetWindowRect(&rect);
    if (CWnd* parent = frame.GetParent(); parent != nullptr && (frame.GetStyle() & WS_CHILD) != 0)
        parent->ScreenToClient(&rect);
}

CString recordName(const CString& key)
{
    return "WindowPositions" + key;
}

} // namespace

void Pref::StoreWindowPositions(CArchive& archive, CFrameWnd* frame, int what)
{
    archive << kLayoutVersion << int32_t(what);
    CRect rect;
    if (frame != nullptr)
        placementRect(*frame, rect);
    archive << int32_t(rect.left) << int32_t(rect.top) << int32_t(rect.right) << int32_t(rect.bottom);
    const int32_t show = frame == nullptr ? 0 : frame->IsZoomed() ? 1 : frame->IsIconic() ? 2 : 0;
    archive << show;
    std::vector<uint8_t> bars;
    if (frame != nullptr && (what & kBars)) {
        CDockState state;
        frame->GetDockState(state);
        bars = state.SaveState();
    }
    archive << uint32_t(bars.size());
    if (!bars.empty())
        archive.Write(bars.data(), static_cast<unsigned>(bars.size()));
}

int Pref::RestoreWindowPositions(CArchive& archive, CFrameWnd* frame, int what)
{
    if (frame == nullptr)
        return 0;
    int32_t version = 0, stored = 0, left = 0, top = 0, right = 0, bottom = 0, show = 0;
    uint32_t barBytes = 0;
    std::vector<uint8_t> bars;
    try {
        archive >> version;
        if (version != kLayoutVersion)
            return 0;
        archive >> stored >> left >> top >> right >> bottom >> show >> barBytes;
        if (barBytes > archive.BytesLeft())
            return 0;
        bars.resize(barBytes);
        if (barBytes > 0)
            archive.EnsureRead(bars.data(), barBytes);
    } catch (const CArchiveException&) {
        return 0;
    }
    const CRect rect(left, top, right, bottom);
    const int apply = what & stored;
    // A maximised frame keeps the room it fills: its stored rectangle is that room, not a place of its own.
    const bool maximised = (apply & kShowState) && show == 1 && frame->IsZoomed();
    if ((apply & kPlacement) && plausible(rect) && !maximised)
        frame->MoveWindow(rect);
    if ((apply & kBars) && !bars.empty()) {
        CDockState state;
        if (state.LoadState(bars))
            frame->SetDockState(state);
    }
    // Only a frame already on the screen changes its show state; a hidden one is shown by its owner.
    if ((apply & kShowState) && show == 1 && frame->IsWindowVisible())
        frame->ShowWindow(SW_MAXIMIZE);
    return 1;
}

int Pref::StoreWindowPositions(CFrameWnd* frame, int what, const CString& key)
{
    if (frame == nullptr)
        return SQL_ERR_GENERAL;
    std::unique_ptr<CArchive> archive = CreateArchive();
    StoreWindowPositions(*archive, frame, what);
    return StorePref(kOwner, recordName(key), *archive);
}

int Pref::RestoreWindowPositions(CFrameWnd* frame, int what, const CString& key)
{
    if (frame == nullptr)
        return 0;
    std::unique_ptr<CArchive> archive = FetchPref(kOwner, recordName(key));
    if (!archive)
        return 0;
    return RestoreWindowPositions(*archive, frame, what);
}
