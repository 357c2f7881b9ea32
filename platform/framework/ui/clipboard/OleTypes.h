// The plain types and numbers of the clipboard and of drag and drop: format numbers, drop effects, key
// states and the descriptions of data passed between a data source and its receivers. Numbers keep
// their Win32 values because code compares and stores them.
#pragma once

#include <cstdint>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/windows/Input.h> // the key state bits (MK_*)

class CBitmap;
class CEnhMetaFile;

using CLIPFORMAT = std::uint16_t;
using DROPEFFECT = std::uint32_t;
using SCODE = std::int32_t;

// Standard formats. Formats registered by name are numbered from 0xC000 on.
inline constexpr CLIPFORMAT CF_TEXT = 1;
inline constexpr CLIPFORMAT CF_BITMAP = 2;
inline constexpr CLIPFORMAT CF_METAFILEPICT = 3;
inline constexpr CLIPFORMAT CF_DIB = 8;
inline constexpr CLIPFORMAT CF_UNICODETEXT = 13;
inline constexpr CLIPFORMAT CF_ENHMETAFILE = 14;
inline constexpr CLIPFORMAT CF_HDROP = 15;

inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;
inline constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000u;

// Answers of a drop source's QueryContinueDrag.
inline constexpr SCODE S_OK = 0;
inline constexpr SCODE DRAGDROP_S_DROP = 0x00040100;
inline constexpr SCODE DRAGDROP_S_CANCEL = 0x00040101;

// Formats by name (ClipboardFormats.cpp): a number for the name, the same for every call in this
// process, 0 for an empty name; and back, 0 (nothing written) for a standard or unknown format.
CLIPFORMAT RegisterClipboardFormat(const char* name);
int GetClipboardFormatName(CLIPFORMAT format, char* buffer, int size);

// Storage media.
inline constexpr std::uint32_t TYMED_NULL = 0;
inline constexpr std::uint32_t TYMED_HGLOBAL = 1;
inline constexpr std::uint32_t TYMED_FILE = 2;
inline constexpr std::uint32_t TYMED_ISTREAM = 4;
inline constexpr std::uint32_t TYMED_GDI = 16;
inline constexpr std::uint32_t TYMED_ENHMF = 64;

inline constexpr std::uint32_t DVASPECT_CONTENT = 1;

struct FORMATETC
{
    CLIPFORMAT cfFormat = 0;
    void* ptd = nullptr;
    std::uint32_t dwAspect = DVASPECT_CONTENT;
    std::int32_t lindex = -1;
    std::uint32_t tymed = TYMED_HGLOBAL;
};
using LPFORMATETC = FORMATETC*;

// Data in one medium. Whoever holds a filled medium releases it with ReleaseStgMedium.
struct STGMEDIUM
{
    std::uint32_t tymed = TYMED_NULL;
    HGLOBAL hGlobal = nullptr;            // TYMED_HGLOBAL
    CEnhMetaFile* hEnhMetaFile = nullptr; // TYMED_ENHMF
    CBitmap* hBitmap = nullptr;           // TYMED_GDI
};
using LPSTGMEDIUM = STGMEDIUM*;

// Frees what the medium holds and leaves it empty.
void ReleaseStgMedium(STGMEDIUM* medium);
