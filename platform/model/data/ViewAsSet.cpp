/*
 * Archives, copies and compares the id sets of a view-as step; loading must read the members in
 * the order storing wrote them.
 */
#include "ViewAsSet.h"

#include <framework/core/CArchive.h>

IMPLEMENT_SERIAL(ViewAsSet, CObject, 1)
IMPLEMENT_SERIAL(ViewAsSets, MObArray, 1)

void ViewAsSet::Serialize(CArchive& ar)
{
    ids.Serialize(ar);
    sourceIds.Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(texts.size());
        for (const CString& text : texts) {
            ar << text;
        }
        ar << project;
        return;
    }
    texts.resize(ar.ReadCount(1));
    for (CString& text : texts) {
        ar >> text;
    }
    ar >> project;
}

void ViewAsSets::Assign(const ViewAsSets& other)
{
    // Without this check DeleteAll would empty the very list that is about to be copied.
    if (&other == this) {
        return;
    }
    DeleteAll();
    for (int i = 0; i < other.GetSize(); ++i) {
        Add(other[i]->Clone());
    }
}

bool ViewAsSets::operator==(const ViewAsSets& other) const
{
    if (GetSize() != other.GetSize()) {
        return false;
    }
    for (int i = 0; i < GetSize(); ++i) {
        // Compares the sets by value and position, so the same sets in another order are unequal.
        if (!(*(*this)[i] == *other[i])) {
            return false;
        }
    }
    return true;
}
