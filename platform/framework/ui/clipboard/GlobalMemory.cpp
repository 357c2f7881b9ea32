/*
 * Backs each memory handle with a heap object holding a byte vector, so locking just hands out the
 * vector's data pointer and unlocking has nothing to undo.
 */
#include <cstring>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <vector>

struct GlobalMemoryBlock
{
    std::vector<std::uint8_t> bytes;
};

HGLOBAL GlobalAlloc(unsigned, std::size_t bytes)
{
    auto* block = new GlobalMemoryBlock;
    block->bytes.resize(bytes);
    return block;
}

HGLOBAL GlobalReAlloc(HGLOBAL block, std::size_t bytes, unsigned)
{
    if (block == nullptr)
        return nullptr;
    // Growing may move the vector's storage, so pointers from an earlier GlobalLock must be
    // fetched again; the handle itself stays valid.
    block->bytes.resize(bytes);
    return block;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    delete block;
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL block)
{
    return block == nullptr ? 0 : block->bytes.size();
}

void* GlobalLock(HGLOBAL block)
{
    return block == nullptr ? nullptr : block->bytes.data();
}

int GlobalUnlock(HGLOBAL)
{
    return 0;
}

HGLOBAL GlobalFromBytes(const void* data, std::size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (size > 0)
        std::memcpy(block->bytes.data(), data, size);
    return block;
}
