// What a project table of each view type can read: its base table and key column, the tables reachable
// from it with the join that reaches each, and the fields of all of them. Statements name tables and
// columns only through this catalogue, so no text typed by a user ever becomes an identifier.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <set>
#include <vector>

// A left join that reaches at most one row: `column` is the joined table's key. It neither repeats nor
// drops the rows it starts from, so a count needs only the joins its conditions read.
struct ViewJoin
{
    CString table;    // the table joined in
    CString column;   // its key column ...
    CString toTable;  // ... equal to this already reached table's ...
    CString toColumn; // ... column
    // Joined only where this column of `toTable` holds `whenValue`; empty: always. A column that names
    // objects of several kinds (a sign-off's object) reaches each kind's table only for its own rows.
    CString whenColumn;
    int whenValue = 0;
};

struct ViewCatalogueEntry
{
    int viewType = 0;
    CString baseTable;
    CString keyColumn;
    CString removedColumn; // the base table's removal mark, empty when its rows are never removed
    std::vector<ViewJoin> joins;
    FieldDefs fields;
    // Where the key column alone does not tell rows apart: the column that does with it.
    CString secondKeyColumn;
    // A removal mark that hides rows even from a view-as step (removed results): its table, the base
    // table or one the entry joins, and column; empty when there is none.
    CString hiddenMarkTable;
    CString hiddenMarkColumn;

    // The field with this id, nullptr when the view type cannot read it.
    const FieldDef* Field(int fieldId) const;
    // The join that reaches `table`, nullptr for the base table or an unreachable one.
    const ViewJoin* JoinTo(const CString& table) const;
};

namespace ViewCatalogue {

// Of `joins` (each after the one it starts from), those that reach the `tables`, in their order.
std::vector<ViewJoin> JoinsReaching(const std::vector<ViewJoin>& joins, std::set<CString> tables);

// nullptr for a view type without a table of its own.
const ViewCatalogueEntry* For(int viewType);

} // namespace ViewCatalogue
