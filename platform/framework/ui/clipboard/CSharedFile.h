// A memory file for clipboard data: archives are stored into it and its bytes handed over as a
// movable block (Detach), or a received block is opened for loading (SetHandle).
#pragma once

#include <framework/core/CMemFile.h>
#include <framework/ui/clipboard/GlobalMemory.h>

class CSharedFile : public CMemFile
{
public:
    // The flags and growth step are kept for source compatibility; the file grows as needed.
    explicit CSharedFile(unsigned allocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, unsigned growBytes = 4096);

    // Hands the bytes over as a new block that the caller owns, and leaves the file empty.
    HGLOBAL Detach();
    // Replaces the file's contents with a copy of the block, positioned at the start. The block stays
    // the caller's.
    void SetHandle(HGLOBAL block, bool allowGrow = true);
};
