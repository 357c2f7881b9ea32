// A table's layout: its columns (order, widths, hidden ones, decimals), the sort and the criteria
// switches. Tables keep it in the preference store so the user finds the table as they left it.
#pragma once

#include <views/ColDefs.h>

class CArchive;
class FieldDefs;

class DefTable
{
public:
    // The layout's archive version; older versions load, newer ones are refused.
    static constexpr int kVersion = 2;
    static constexpr int kMaxColumns = 4096;

    DefTable() = default;
    virtual ~DefTable() = default;
    DefTable(const DefTable&) = default;
    DefTable& operator=(const DefTable&) = default;
    virtual DefTable* Clone() const { return new DefTable(*this); }

    ColDefs cols;
    int sortField = 0; // 0: rows in the order they were given
    bool sortAscending = true;
    // Switches a table keeps with its layout: kCriteriaColumns shows, beside each column whose values
    // have criteria, a column with those criteria (tables that offer it: TableInteractor::OfferCriteria).
    static constexpr int kCriteriaColumns = 1;
    int criteria = 0;
    bool ShowsCriteria() const { return criteria == kCriteriaColumns; }

    // True until columns were set or a layout was loaded: the table builds its columns from the
    // fields it is given.
    bool WaitingForColumns() const { return cols.empty(); }
    // Matches the layout to `fields`: a waiting layout takes every field in order (hidden fields as
    // hidden columns); a stored one keeps its order and settings for the fields that still exist,
    // drops columns of fields that are gone and appends new fields at the end.
    void SetColumns(const FieldDefs& fields, int = 0);

    // Versioned; a record that cannot be read throws CArchiveException and leaves the layout as it was.
    virtual void Serialize(CArchive& ar);

    // The layout in the preference store under (owner, name). Fetch answers false and keeps the layout
    // when there is no record or it cannot be read.
    bool StorePrefs(const CString& owner, const CString& name) const;
    bool FetchPrefs(const CString& owner, const CString& name);

    bool operator==(const DefTable& other) const;
};
