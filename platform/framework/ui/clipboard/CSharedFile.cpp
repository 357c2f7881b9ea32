/*
 * Moves bytes between a memory file and global blocks by copying in both directions, so file and
 * block do not share storage.
 */
#include <framework/ui/clipboard/CSharedFile.h>

CSharedFile::CSharedFile(unsigned, unsigned) {}

HGLOBAL CSharedFile::Detach()
{
    const std::vector<uint8_t> bytes = CMemFile::Detach();
    return GlobalFromBytes(bytes.data(), bytes.size());
}

void CSharedFile::SetHandle(HGLOBAL block, bool)
{
    const auto* data = static_cast<const uint8_t*>(GlobalLock(block));
    CMemFile::operator=(CMemFile(std::vector<uint8_t>(data, data + GlobalSize(block))));
    GlobalUnlock(block);
}
