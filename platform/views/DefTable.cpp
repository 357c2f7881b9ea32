/*
 * Fits a table's layout to the fields at hand and moves it to and from the preference store.
 * SetColumns rebuilds the column list, while StorePrefs and FetchPrefs both go through Serialize,
 * whose two halves must keep the same order of values. Loading works on separate objects and
 * assigns them last, so a refused record changes nothing.
 */
#include "DefTable.h"

#include <base/data/FieldDefs.h>
#include <base/data/Pref.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <set>

void DefTable::SetColumns(const FieldDefs& fields, int)
{
    ColDefs result;
    result.reserve(fields.size());
    // Holds the field ids already placed, so a field gets one column even if a list repeats it.
    // Stored columns 5, 3, 9 and fields 3, 4, 5 give 5, 3, 4.
    std::set<int> taken;
    for (const ColDef& col : cols) {
        if (fields.GetDef(col.fieldId) != nullptr && taken.insert(col.fieldId).second)
            result.push_back(col);
    }
    for (const FieldDef& field : fields) {
        if (!taken.insert(field.id).second)
            continue;
        ColDef col(field.id);
        col.visible = !field.hidden;
        col.editable = !field.readOnly;
        result.push_back(col);
    }
    cols = std::move(result);
    if (sortField != 0 && cols.Find(sortField) < 0)
        sortField = 0;
}

void DefTable::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kVersion) << int32_t(cols.size());
        for (ColDef& col : cols)
            col.Serialize(ar, kVersion);
        ar << int32_t(sortField) << sortAscending << int32_t(criteria);
        return;
    }
    int32_t version = 0, count = 0;
    ar >> version >> count;
    // The count is checked before it sizes the list, so a damaged record cannot ask for a huge
    // allocation.
    if (version < 1 || version > kVersion || count < 0 || count > kMaxColumns)
        AfxThrowArchiveException(CArchiveException::badSchema);
    ColDefs loaded;
    loaded.resize(size_t(count));
    std::set<int> seen;
    for (ColDef& col : loaded) {
        col.Serialize(ar, version);
        if (!seen.insert(col.fieldId).second)
            AfxThrowArchiveException(CArchiveException::badSchema);
    }
    int32_t sort = 0, crit = 0;
    bool ascending = true;
    ar >> sort >> ascending >> crit;
    // The sort is either off (0) or on a column just read.
    if (sort < 0 || (sort != 0 && !seen.count(sort)))
        AfxThrowArchiveException(CArchiveException::badSchema);
    cols = std::move(loaded);
    sortField = sort;
    sortAscending = ascending;
    criteria = crit;
}

bool DefTable::StorePrefs(const CString& owner, const CString& name) const
{
    auto ar = Pref::CreateArchive();
    // Serialize also loads and so is not const; a copy lets this method be const.
    DefTable copy(*this);
    copy.Serialize(*ar);
    return Pref::StorePref(owner, name, *ar) == 0;
}

bool DefTable::FetchPrefs(const CString& owner, const CString& name)
{
    DefTable loaded;
    if (Pref::Load(owner, name, [&](CArchive& ar) { loaded.Serialize(ar); }) != 0)
        return false;
    *this = loaded;
    return true;
}

bool DefTable::operator==(const DefTable& other) const
{
    return cols == other.cols && sortField == other.sortField && sortAscending == other.sortAscending &&
           criteria == other.criteria;
}
