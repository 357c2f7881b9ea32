// The field part of an export method as a text table: a row per object, a column per field of the list,
// the method's delimiters between them, texts holding a delimiter or the qualifier put in qualifiers. A
// list whose fields carry summary functions gives a single row: each field's function over the objects.
#pragma once

#include <base/data/Ids.h>
#include <model/data/ExportMeth.h>

namespace FieldTable {

// The table of the objects (chromatograms 3, results 4, result sets 21); 0 or a model code. A field that
// the kind does not have gives empty cells.
int Build(const Ids& ids, int kind, const ExportMeth& method, std::string& out);

// Each object's text of the field named `field`, in the order of `ids` (empty where the kind lacks it);
// 0 or a model code.
int Values(const Ids& ids, int kind, const CString& field, std::vector<CString>& out);

} // namespace FieldTable
