/*
 * Turns the bar layout into a versioned byte buffer and back. Serialize handles both directions,
 * and its reading half checks each entry before accepting it. Reading builds a separate list and
 * replaces the old one only at the end, so a damaged buffer leaves the current layout as it was.
 * The live bar pointer is not stored and stays null after loading.
 */
#include "CDockState.h"

#include "CControlBar.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

IMPLEMENT_SERIAL(CDockState, CObject, 1)

namespace {

// Bumped whenever an entry gains or loses a field, so that an old buffer is read as it was written.
// Version 2 added where a bar floats.
constexpr uint16_t kStateVersion = 2;
constexpr uint16_t kFirstVersion = 1;
// More bars than any frame holds: a count beyond it is damage, not a layout.
constexpr size_t kMaxBars = 1024;

bool isSide(UINT side)
{
    // Zero is valid too: it marks a bar that is not docked.
    return side == 0 || side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_BOTTOM ||
           side == AFX_IDW_DOCKBAR_LEFT || side == AFX_IDW_DOCKBAR_RIGHT;
}

} // namespace

void CDockState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kStateVersion;
        ar.WriteCount(m_arrBarInfo.size());
        // The order and width of these fields are the format. The reading half must match them
        // exactly, with the four fields that version 1 lacks at the end.
        for (const CControlBarInfo& info : m_arrBarInfo) {
            ar << static_cast<uint32_t>(info.m_nBarID) << static_cast<uint8_t>(info.m_bVisible ? 1 : 0)
               << static_cast<uint8_t>(info.m_bDockBar ? 1 : 0) << static_cast<uint32_t>(info.m_nDockBarID)
               << static_cast<int32_t>(info.m_nRow) << static_cast<int32_t>(info.m_nPos)
               << static_cast<uint8_t>(info.m_bFloating ? 1 : 0) << static_cast<int32_t>(info.m_pointPos.x)
               << static_cast<int32_t>(info.m_pointPos.y) << static_cast<uint32_t>(info.m_uMRUDockID);
        }
        return;
    }
    uint16_t version = 0;
    ar >> version;
    if (version != kStateVersion && version != kFirstVersion) {
        throw CArchiveException(CArchiveException::badSchema);
    }
    const size_t count = ar.ReadCount();
    // Checked before the vector is allocated, so a damaged count cannot ask for a huge amount of
    // memory.
    if (count > kMaxBars) {
        throw CArchiveException(CArchiveException::badIndex);
    }
    std::vector<CControlBarInfo> infos(count);
    for (CControlBarInfo& info : infos) {
        uint32_t id = 0;
        uint8_t visible = 0;
        uint8_t dockBar = 0;
        uint32_t side = 0;
        int32_t row = 0;
        int32_t pos = 0;
        ar >> id >> visible >> dockBar >> side >> row >> pos;
        uint8_t floating = 0;
        int32_t x = -1;
        int32_t y = -1;
        // These defaults stand in for the fields version 1 lacks. A version 1 bar docked on the
        // left gets the left as its last side too, does not float, and has x and y of -1.
        uint32_t mruSide = side;
        if (version >= 2) {
            ar >> floating >> x >> y >> mruSide;
        }
        // The flags must be 0 or 1, and row and position 0 to 1024. The screen point is not
        // checked, since negative coordinates are valid.
        if (visible > 1 || dockBar > 1 || floating > 1 || !isSide(side) || !isSide(mruSide) || row < 0 ||
            pos < 0 || row > int32_t(kMaxBars) || pos > int32_t(kMaxBars)) {
            throw CArchiveException(CArchiveException::badIndex);
        }
        info.m_bFloating = floating;
        info.m_pointPos = CPoint(x, y);
        info.m_uMRUDockID = mruSide;
        info.m_nBarID = id;
        info.m_bVisible = visible;
        info.m_bDockBar = dockBar;
        info.m_nDockBarID = side;
        info.m_nRow = row;
        info.m_nPos = pos;
    }
    m_arrBarInfo = std::move(infos);
}

std::vector<uint8_t> CDockState::SaveState() const
{
    CArchive ar(CArchive::store);
    // Serialize is not const because it also loads; an archive opened for storing takes the half
    // that only reads the members.
    const_cast<CDockState*>(this)->Serialize(ar);
    ar.Close();
    return ar.GetFile()->Detach();
}

BOOL CDockState::LoadState(const std::vector<uint8_t>& bytes)
{
    CDockState loaded;
    try {
        CArchive ar(bytes);
        loaded.Serialize(ar);
        // Too few bytes make the reads throw, while too many are noticed only here.
        if (!ar.IsBufferEmpty()) {
            return FALSE; // trailing bytes: not a buffer this code wrote
        }
    } catch (const CArchiveException&) {
        return FALSE;
    }
    m_arrBarInfo = std::move(loaded.m_arrBarInfo);
    return TRUE;
}
