// Movable memory blocks: what clipboard data is handed over in. A block is zero-filled when made and
// owned by whoever holds its handle until it is handed on (CacheGlobalData) or freed (GlobalFree).
#pragma once

#include <cstddef>
#include <cstdint>

using HGLOBAL = struct GlobalMemoryBlock*;

// Allocation flags; every block is movable and zero-filled, whatever the flags.
inline constexpr unsigned GMEM_FIXED = 0x0000;
inline constexpr unsigned GMEM_MOVEABLE = 0x0002;
inline constexpr unsigned GMEM_ZEROINIT = 0x0040;
inline constexpr unsigned GMEM_SHARE = 0x2000;
inline constexpr unsigned GMEM_DDESHARE = GMEM_SHARE;
inline constexpr unsigned GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes);
// Grows or shrinks the block, keeping its start; new bytes are zero. Answers the same handle.
HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, unsigned flags);
// Answers null, as Win32 does on success.
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// The block's bytes stay where they are until the block is resized or freed.
void* GlobalLock(HGLOBAL block);
int GlobalUnlock(HGLOBAL block);

// A block holding a copy of the bytes.
HGLOBAL GlobalFromBytes(const void* data, std::size_t size);
