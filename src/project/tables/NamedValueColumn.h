// A column of a project table whose stored number reads as a name: the table type of a view filter, the
// kind of a method. The column keeps the number (sorting and conditions work on it); a number without a
// name shows an empty cell.
#pragma once

#include <base/data/FieldDef.h>
#include <framework/core/CString.h>
#include <resources/ResourceIds.h>
#include <vector>
#include <views/TableModel.h>

class ProjectBaseTableView;

class NamedValueColumn
{
public:
    struct Name
    {
        int value;
        kw::res::StringId text;
    };

    NamedValueColumn(int fieldId, std::vector<Name> names);

    // Shows the column of the view's integer field through the names from now on.
    void Install(ProjectBaseTableView& view);
    // The name of a value; empty for a value without one.
    CString NameOf(int value) const;

private:
    TableModel::CellField cell(ProjectBaseTableView& view, int row, int fieldId);
    bool hasName(ProjectBaseTableView& view, int row, int fieldId) const;

    int m_fieldId;
    std::vector<Name> m_names;
    FieldDef m_named; // the column's field, made an enumeration of the names
};
