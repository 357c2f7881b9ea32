// The framework's standard ids. Commands, strings and control ids that resources name (ID_FILE_NEW,
// ID_APP_EXIT, IDOK, AFX_IDS_IDLEMESSAGE, …) come from the resources' generated header; the ids
// below have no resource of their own.
#pragma once

#include <framework/ui/windows/WinTypes.h>
#include <resources/common_ids.h>

inline constexpr UINT ID_SEPARATOR = 0;

// The most-recently-used entries of the File menu
inline constexpr UINT ID_FILE_MRU_FIRST = ID_FILE_MRU_FILE1;
inline constexpr UINT ID_FILE_MRU_LAST = ID_FILE_MRU_FILE4;

// Status bar indicators that the framework fills itself
inline constexpr UINT ID_INDICATOR_EXT = 0xE700;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;

// The first MDI child's id in the Window menu's list
inline constexpr UINT AFX_IDM_FIRST_MDICHILD = 0xFF00;
