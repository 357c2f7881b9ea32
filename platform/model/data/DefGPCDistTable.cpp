/*
 * Describes the two settings of the distribution table as fields, each with its id, member offset,
 * column and title. The allowed ranges stand here too: 0 to 4 for the mode, kMinCount to kMaxCount
 * for the count.
 */
#include <model/data/DefGPCDistTable.h>
#include <model/data/ModelFields.h>

const FieldDefs& DefGPCDistTable::GetFieldDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d;
        FieldDef mode(29922, FieldTypeInt, ModelFields::OffsetOf(&DefGPCDistTable::sliceMode), 0, 0, 0.0, 4.0,
                      false, 0, 0, CString("DIST_TABLE"), CString("SLICE_MODE"));
        mode.title = "Slices";
        d.Append(mode);
        FieldDef count(29923, FieldTypeInt, ModelFields::OffsetOf(&DefGPCDistTable::sliceCount), 0, 0,
                       double(kMinCount), double(kMaxCount), false, 0, 0, CString("DIST_TABLE"),
                       CString("SLICE_COUNT"));
        count.title = "Count";
        d.Append(count);
        return d;
    }();
    return defs;
}
