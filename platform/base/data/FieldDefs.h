// A list of field definitions, as a record kind, a table or a dialog declares them.
#pragma once

#include <base/data/FieldDef.h>
#include <vector>

class FieldDefs : public std::vector<FieldDef>
{
public:
    // The index of the field with `id` from `start` on, or -1; with `index` set it receives the index too.
    int Find(int id, int* index = nullptr, int start = 0) const;
    // By label or "table.column", case-insensitive.
    int Find(const CString& name) const;
    const FieldDef* GetDef(int id) const;
    void Append(const FieldDef& def) { push_back(def); }
    void Append(const FieldDefs& defs) { insert(end(), defs.begin(), defs.end()); }
    void RemoveAt(int index, int count = 1);

    // Field-by-field equality of two records; answers the index of the first field that differs, or -1.
    int Compare(const void* a, const void* b) const;
};
