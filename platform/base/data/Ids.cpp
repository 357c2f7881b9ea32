/*
 * Edits id lists and moves them, alone or with their kind, project and node, through an archive.
 * Each Serialize works in both directions, so its reading branch must take the values in the order
 * its storing branch writes them. Reading fills locals first and hands them over at the end, so an
 * archive exception on the way leaves the object as it was.
 */
#include <algorithm>
#include <base/data/Ids.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <unordered_set>

namespace {

constexpr int32_t kClipBoardVersion = 1;

// The number of elements a loading archive announces, checked against what is left to read.
uint32_t readCount(CArchive& ar, size_t minimumElementSize)
{
    uint32_t count = 0;
    ar >> count;
    // With 10 bytes left, a count of 3 four-byte ids would need 12 and throws here, before the
    // caller reserves memory or loops on the count.
    if (size_t(count) * minimumElementSize > ar.BytesLeft())
        AfxThrowArchiveException(CArchiveException::badIndex);
    return count;
}

} // namespace

IDENT GetNULL_IDENT()
{
    return 0;
}

int Ids::Find(IDENT id) const
{
    const auto it = std::find(begin(), end(), id);
    return it == end() ? -1 : int(it - begin());
}

int Ids::Remove(IDENT id)
{
    const auto before = size();
    erase(std::remove(begin(), end(), id), end());
    return int(before - size());
}

void Ids::RemoveDuplicates()
{
    std::unordered_set<IDENT> seen;
    // insert reports false for an id already seen, so 5, 3, 5, 7, 3 becomes 5, 3, 7. The set is
    // captured by reference because remove_if may copy the predicate.
    erase(std::remove_if(begin(), end(), [&](IDENT id) { return !seen.insert(id).second; }), end());
}

void Ids::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t(size());
        for (IDENT id : *this)
            ar << uint32_t(id);
        return;
    }
    const uint32_t count = readCount(ar, sizeof(uint32_t));
    Ids loaded;
    loaded.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        ar >> id;
        loaded.push_back(id);
    }
    swap(loaded);
}

void ClipBoardIds::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kClipBoardVersion << int32_t(kind) << project << serviceNode;
        ids.Serialize(ar);
        return;
    }
    int32_t version = 0;
    int32_t loadedKind = 0;
    CString loadedProject;
    CString loadedNode;
    ar >> version;
    // The version is checked before anything else is read, since another version may lay out the
    // rest differently.
    if (version != kClipBoardVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> loadedKind >> loadedProject >> loadedNode;
    Ids loadedIds;
    loadedIds.Serialize(ar);
    kind = loadedKind;
    project = loadedProject;
    serviceNode = loadedNode;
    ids.swap(loadedIds);
}

void ClipBoardIdsSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t(size());
        for (ClipBoardIds& entry : *this)
            entry.Serialize(ar);
        return;
    }
    const uint32_t count = readCount(ar, 4 * sizeof(uint32_t));
    ClipBoardIdsSet loaded;
    for (uint32_t i = 0; i < count; ++i) {
        ClipBoardIds entry;
        entry.Serialize(ar);
        loaded.push_back(std::move(entry));
    }
    swap(loaded);
}
