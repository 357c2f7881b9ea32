/*
 * Finds the structure to show for an entry in two steps: it picks the library compound that
 * identifies the selected peak, then reads that compound's structure from an open outside library.
 */
#include "HitStructure.h"

#include "MatchSpectra.h"

#include <interchange/OutsideLibrary.h>
#include <model/data/Library.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

namespace hitstructure {

namespace {

struct HitStructureKey
{
    quint32 libraryId = 0;
    quint32 entryId = 0;
    CString compound;
};

// The first source that has a hit wins: the entry's UV hit, its MS hit, the first MS match of the
// document, then the first UV match. An MS search result therefore goes before a UV one.
bool hitStructureKey(const ReviewDoc& doc, const RvData& entry, HitStructureKey& key)
{
    if (const UVMatch* hit = matchspectra::CurrentUvHit(entry)) {
        key = {hit->libraryId, hit->entryId, hit->name};
        return true;
    }
    if (const MSMatch* hit = matchspectra::CurrentMsHit(entry)) {
        key = {hit->libraryId, hit->entryId, hit->compound};
        return true;
    }
    if (!doc.m_msMatches.empty()) {
        const MSMatch& best = doc.m_msMatches.front();
        key = {best.libraryId, best.entryId, best.compound};
        return true;
    }
    if (!doc.m_uvMatches.empty()) {
        const UVMatch& best = doc.m_uvMatches.front();
        key = {best.libraryId, best.entryId, best.name};
        return true;
    }
    return false;
}

} // namespace

bool Find(const ReviewDoc& doc, const RvData& entry, Found& out)
{
    HitStructureKey key;
    if (matchspectra::SelectedPeak(entry) == nullptr || !hitStructureKey(doc, entry, key))
        return false;
    for (const auto& library : doc.m_libraries)
        if (library->id == key.libraryId && library->kind == Library::kOutsideKind) {
            Found found;
            // A result other than 0 means failure; out is written only after a successful read, so
            // a caller's earlier value survives.
            if (OutsideLibrary::ReadStructure(*library, key.entryId, found.structure) != 0)
                return false;
            found.compound = key.compound;
            out = std::move(found);
            return true;
        }
    return false;
}

} // namespace hitstructure
