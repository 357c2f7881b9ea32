/*
 * Chooses a column's heading by falling back from one source to the next, and stores or reads the
 * column's settings. The order of fields in Serialize is the file format, so both of its branches
 * must keep the same sequence.
 */
#include "ColDef.h"

#include <base/data/FieldDef.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

ColDef::ColDef(int field, int label) : fieldId(field), labelId(label) {}

CString ColDef::Heading(const FieldDef& field) const
{
    return label.IsEmpty() ? DefaultHeading(field) : label;
}

CString ColDef::DefaultHeading(const FieldDef& field) const
{
    CString heading;
    // LoadString fails for an id without a string, so such a column also falls back to the field's
    // name.
    if (labelId <= 0 || !heading.LoadString(unsigned(labelId)))
        heading = field.GetName();
    return heading;
}

void ColDef::Serialize(CArchive& ar, int version)
{
    if (ar.IsStoring()) {
        ar << int32_t(fieldId) << int32_t(labelId) << int32_t(width) << visible << editable
           << int32_t(decimals) << defaultText << label;
        return;
    }
    // Read into locals and checked before the members are set, so a refused column leaves this one
    // unchanged.
    int32_t field = 0, labelNumber = 0, w = 0, dec = 0;
    bool vis = true, edit = true;
    CString def, heading;
    ar >> field >> labelNumber >> w >> vis >> edit >> dec >> def;
    // Layouts from before users could name columns carry no heading of their own.
    if (version >= 2)
        ar >> heading;
    // kFieldDecimals is the lowest int, outside 0 to kMaxDecimals, so it is admitted separately.
    const bool decimalsOk = dec == kFieldDecimals || (dec >= 0 && dec <= kMaxDecimals);
    if (field <= 0 || labelNumber < 0 || w < 0 || w > kMaxWidth || !decimalsOk)
        AfxThrowArchiveException(CArchiveException::badSchema);
    fieldId = field;
    labelId = labelNumber;
    width = w;
    visible = vis;
    editable = edit;
    decimals = dec;
    defaultText = def;
    label = heading;
}
