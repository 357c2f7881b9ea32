// The criteria columns of a peak table: beside each column whose field has criteria for some peak, a
// column of those criteria as text. The columns are made anew on every build, so switching them off or
// rebuilding never leaves a column behind nor shows one twice.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <vector>

class DefTable;
struct PeakFieldRow;

class PeakCriteriaColumns
{
public:
    // The field id of the criteria column beside the layout's column k (0-based).
    static constexpr int kFirstField = 1000000;
    static bool IsCriteriaField(int fieldId) { return fieldId >= kFirstField; }

    // Removes the criteria columns of the previous build from `def` and, when the layout shows criteria,
    // adds a column for each of its columns whose field has criteria for a row, right after it. `fields`
    // are the table's fields: the criteria fields are added to them. The rows read their texts from this
    // object, which must outlive them in the table.
    void Build(DefTable& def, FieldDefs& fields, const std::vector<PeakFieldRow*>& rows);

private:
    // Per row: the texts of the criteria fields, which the rows point at.
    std::vector<std::vector<CString>> m_texts;
};
