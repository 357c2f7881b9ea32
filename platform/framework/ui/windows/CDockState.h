// The frame's bar layout as data: one entry per bar in the frame's bar order, with where it is docked
// and whether it shows. Code walks the entries to number bars (menus) and stores the whole state with
// the user's preferences as a byte buffer.
#pragma once

#include <cstdint>
#include <framework/core/CObject.h>
#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/WinTypes.h>
#include <vector>

class CArchive;
class CControlBar;

class CControlBarInfo
{
public:
    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    // A dock bar itself rather than a bar docked on it; the frame lays its sides out without them,
    // so its own state never holds one, but stored states are read as they come.
    BOOL m_bDockBar = FALSE;
    // The side (AFX_IDW_DOCKBAR_*) the bar is docked on; 0 when it is not docked.
    UINT m_nDockBarID = 0;
    int m_nRow = 0; // row on that side, counted from the frame's edge inwards
    int m_nPos = 0; // position within the row, from the left (or top)
    // A floating bar: where its small frame's top left is on the screen. A docked bar keeps where it
    // last floated (x -1 when it never did).
    BOOL m_bFloating = FALSE;
    CPoint m_pointPos{-1, -1};
    UINT m_uMRUDockID = 0; // the side it was last docked on
    // The live bar; null in a state loaded from storage until a frame applies it.
    CControlBar* m_pBar = nullptr;
};

class CDockState : public CObject
{
    DECLARE_SERIAL(CDockState)
public:
    std::vector<CControlBarInfo> m_arrBarInfo;

    void Clear() { m_arrBarInfo.clear(); }
    void Serialize(CArchive& ar) override;

    // The state as bytes, and back. LoadState reads the buffers of earlier versions (their bars dock) and
    // refuses one that is truncated, of an unknown version or holds an impossible entry, and then keeps
    // the state it had.
    std::vector<uint8_t> SaveState() const;
    BOOL LoadState(const std::vector<uint8_t>& bytes);
};
