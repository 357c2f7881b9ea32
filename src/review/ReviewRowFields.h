// Building the field lists of the review's table rows. A row joins several records (a chromatogram row:
// sample set, vial, injection and chromatogram); each field of its list names the row member that points
// at the record holding its value (FieldDef::rowMember), so a table or a legend formats any field of any
// row the same way.
#pragma once

#include <algorithm>
#include <base/data/FieldDefs.h>
#include <initializer_list>

namespace reviewrows {

// Appends the fields of `fields` that `out` does not hold yet and `without` does not name, each untagged
// one tagged as supplied by the record that `member` points at. The offset is measured on `probe`, a row
// of the kind (the rows have virtual functions, so offsetof is not available).
template <class Probe, class Row, class Record>
void AppendSupplied(FieldDefs& out, const FieldDefs& fields, const Probe& probe, Record* Row::*member,
                    std::initializer_list<int> without = {})
{
    const Row& row = probe;
    const int offset =
        int(reinterpret_cast<const char*>(&(row.*member)) - reinterpret_cast<const char*>(&probe));
    for (FieldDef field : fields) {
        if (std::find(without.begin(), without.end(), field.id) != without.end() || out.Find(field.id) >= 0)
            continue;
        if (field.rowMember == FieldDef::kRowItself)
            field.rowMember = offset;
        out.Append(field);
    }
}

// Appends the fields of `fields` (tagged already, as another row kind's list is) but those `without` names.
void AppendRowFields(FieldDefs& out, const FieldDefs& fields, std::initializer_list<int> without = {});

} // namespace reviewrows
