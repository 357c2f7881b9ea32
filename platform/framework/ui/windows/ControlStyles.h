// Style bits of the standard controls, with Win32's values: code that creates controls itself passes
// them, and the dialog-template builder maps a template's styles onto them.
#pragma once

#include <framework/ui/windows/WinTypes.h>

inline constexpr DWORD WS_GROUP = 0x00020000u;

inline constexpr DWORD ES_MULTILINE = 0x0004u;
inline constexpr DWORD ES_PASSWORD = 0x0020u;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080u;
inline constexpr DWORD ES_READONLY = 0x0800u;
inline constexpr DWORD ES_WANTRETURN = 0x1000u;
inline constexpr DWORD ES_NUMBER = 0x2000u;

inline constexpr DWORD BS_PUSHBUTTON = 0x0u;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1u;
inline constexpr DWORD BS_CHECKBOX = 0x2u;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x3u;
inline constexpr DWORD BS_3STATE = 0x5u;
inline constexpr DWORD BS_AUTO3STATE = 0x6u;
inline constexpr DWORD BS_GROUPBOX = 0x7u;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x9u;
inline constexpr DWORD BS_OWNERDRAW = 0xBu;
inline constexpr DWORD BS_TYPEMASK = 0xFu;

inline constexpr DWORD CBS_DROPDOWN = 0x2u;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x3u;
inline constexpr DWORD CBS_SORT = 0x100u;

inline constexpr DWORD LBS_SORT = 0x2u;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x10u;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x20u;
inline constexpr DWORD LBS_HASSTRINGS = 0x40u;

inline constexpr DWORD LVS_REPORT = 0x1u;
inline constexpr DWORD LVS_SINGLESEL = 0x4u;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x8u;

inline constexpr DWORD TVS_HASBUTTONS = 0x1u;
inline constexpr DWORD TVS_HASLINES = 0x2u;
inline constexpr DWORD TVS_LINESATROOT = 0x4u;
inline constexpr DWORD TVS_EDITLABELS = 0x8u;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x20u;

// Item data that controls keep for the program
using DWORD_PTR = std::uintptr_t;
