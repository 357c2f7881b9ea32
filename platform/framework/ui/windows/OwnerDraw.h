// Owner drawing as Win32 asks for it: a control made owner-drawn (BS_OWNERDRAW, LBS_OWNERDRAWFIXED or
// LBS_OWNERDRAWVARIABLE) sends WM_MEASUREITEM for the height of its items and WM_DRAWITEM each time a part
// of it shows, to its parent. A parent that leaves them to the default procedure hands them back to the
// control, whose DrawItem and MeasureItem then draw and measure.
#pragma once

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/WinTypes.h>

inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_BUTTON = 4;

inline constexpr UINT ODA_DRAWENTIRE = 0x1;
inline constexpr UINT ODA_SELECT = 0x2;
inline constexpr UINT ODA_FOCUS = 0x4;

inline constexpr UINT ODS_SELECTED = 0x1;
inline constexpr UINT ODS_DISABLED = 0x4;
inline constexpr UINT ODS_CHECKED = 0x8;
inline constexpr UINT ODS_FOCUS = 0x10;
inline constexpr UINT ODS_DEFAULT = 0x20;

struct DRAWITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;     // the list box's item; -1 for an empty list box that has the focus
    UINT itemAction; // ODA_*
    UINT itemState;  // ODS_*
    HWND hwndItem;
    HDC hDC; // a context over the control for the time of the message (CDC::FromHandle)
    RECT rcItem;
    std::uintptr_t itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight; // the parent or the control sets it
    std::uintptr_t itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
