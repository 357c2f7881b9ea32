/*
 * Packs a list of paths into one memory block and unpacks it again. BuildDropFiles writes UTF-16
 * paths behind a DROPFILES header, while ReadDropFiles follows the header's offset and width flag
 * within the bounds given by GlobalSize. DragQueryFile keeps no state between calls: it parses the
 * whole block each time, for the count as for a single path.
 */
#include <QtCore/QString>
#include <algorithm>
#include <cstring>
#include <framework/ui/clipboard/DropFiles.h>

HGLOBAL BuildDropFiles(const std::vector<CString>& paths)
{
    if (paths.empty())
        return nullptr;
    // "/a" and "/b" become 3 + 3 units with their NULs plus one closing NUL: 7 units or 14 bytes,
    // so the block is 34 bytes with its header.
    std::u16string names;
    for (const CString& path : paths) {
        names += path.toQString().toStdU16String();
        names += u'\0';
    }
    names += u'\0';
    const size_t nameBytes = names.size() * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GHND | GMEM_SHARE, sizeof(DROPFILES) + nameBytes);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    const DROPFILES header{sizeof(DROPFILES), 0, 0, 0, 1};
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, names.data(), nameBytes);
    GlobalUnlock(block);
    return block;
}

std::vector<CString> ReadDropFiles(HGLOBAL block)
{
    std::vector<CString> paths;
    const size_t size = GlobalSize(block);
    if (size < sizeof(DROPFILES))
        return paths;
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
    DROPFILES header;
    std::memcpy(&header, bytes, sizeof header);
    if (header.pFiles < sizeof(DROPFILES) || header.pFiles >= size)
        return paths;
    size_t pos = header.pFiles;
    if (header.fWide != 0) {
        // A unit needs two bytes, so an odd last byte is left unread.
        while (pos + 1 < size) {
            std::u16string name;
            bool ended = false;
            for (; pos + 1 < size; pos += 2) {
                char16_t c;
                std::memcpy(&c, bytes + pos, 2);
                if (c == 0) {
                    pos += 2;
                    ended = true;
                    break;
                }
                name += c;
            }
            // An empty name is the NUL that closes the list. A name the block cuts off before its
            // NUL is dropped, not returned in part.
            if (!ended || name.empty())
                break;
            paths.emplace_back(QString::fromStdU16String(name));
        }
    } else {
        while (pos < size) {
            const auto* start = bytes + pos;
            const auto* end = static_cast<const uint8_t*>(std::memchr(start, 0, size - pos));
            if (end == nullptr || end == start)
                break;
            paths.emplace_back(reinterpret_cast<const char*>(start), static_cast<int>(end - start));
            pos += static_cast<size_t>(end - start) + 1;
        }
    }
    GlobalUnlock(block);
    return paths;
}

unsigned DragQueryFile(HDROP drop, unsigned index, char* buffer, unsigned size)
{
    const std::vector<CString> paths = ReadDropFiles(drop);
    if (index == 0xFFFFFFFFu)
        return static_cast<unsigned>(paths.size());
    if (index >= paths.size())
        return 0;
    const CString& path = paths[index];
    const auto length = static_cast<unsigned>(path.GetLength());
    if (buffer == nullptr || size == 0)
        return length;
    // One byte is kept for the NUL, then the cut moves back to the start of a UTF-8 character. For
    // C3 A9 and a size of 2, n starts at 1, finds the continuation byte A9 there and drops to 0.
    unsigned n = std::min(length, size - 1);
    while (n > 0 && n < length && (static_cast<unsigned char>(path[static_cast<int>(n)]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, static_cast<const char*>(path), n);
    buffer[n] = '\0';
    return n;
}
