/*
 * Searches, trims and compares a field list by scanning it in list order, so the first match wins
 * where ids or labels repeat.
 */
#include <base/data/FieldDefs.h>

int FieldDefs::Find(int id, int* index, int start) const
{
    for (int i = qMax(0, start); i < int(size()); ++i) {
        if ((*this)[size_t(i)].id == id) {
            if (index)
                *index = i;
            return i;
        }
    }
    if (index)
        *index = -1;
    return -1;
}

int FieldDefs::Find(const CString& name) const
{
    for (int i = 0; i < int(size()); ++i) {
        const FieldDef& def = (*this)[size_t(i)];
        if (def.GetName().CompareNoCase(name) == 0 || (def.table + "." + def.column).CompareNoCase(name) == 0)
            return i;
    }
    return -1;
}

// The pointer leads into the vector itself, so a later Append or RemoveAt can leave it dangling;
// it is null when no field has the id.
const FieldDef* FieldDefs::GetDef(int id) const
{
    const int i = Find(id);
    return i < 0 ? nullptr : &(*this)[size_t(i)];
}

void FieldDefs::RemoveAt(int index, int count)
{
    if (index < 0 || count <= 0 || index >= int(size()))
        return;
    // The end is clamped to the list: with 5 fields, index 3 and count 10 drop fields 3 and 4.
    erase(begin() + index, begin() + qMin(int(size()), index + count));
}

int FieldDefs::Compare(const void* a, const void* b) const
{
    for (int i = 0; i < int(size()); ++i) {
        if ((*this)[size_t(i)].Compare(a, b) != 0)
            return i;
    }
    return -1;
}
