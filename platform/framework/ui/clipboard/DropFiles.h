// File lists (CF_HDROP): a DROPFILES header of 20 bytes followed by NUL-terminated paths and one more
// NUL, as UTF-16 when the wide flag is set, else as bytes (UTF-8 here). Between programs a file list
// travels as text/uri-list.
#pragma once

#include <cstdint>
#include <framework/core/CString.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <vector>

struct DROPFILES
{
    std::uint32_t pFiles; // offset of the first path
    std::int32_t x;
    std::int32_t y;
    std::int32_t fNC;
    std::int32_t fWide;
};
static_assert(sizeof(DROPFILES) == 20);

using HDROP = HGLOBAL;

// A wide file list of the paths; null when there are none.
HGLOBAL BuildDropFiles(const std::vector<CString>& paths);
// The paths of a file list of either width. A list that runs past its block, or whose offset points
// outside it, yields the paths complete before that point.
std::vector<CString> ReadDropFiles(HGLOBAL block);

// With index 0xFFFFFFFF the number of files; else copies the path (cut to fit, NUL-terminated) and
// answers its length in bytes, or with a null buffer the length it needs.
unsigned DragQueryFile(HDROP drop, unsigned index, char* buffer, unsigned size);
