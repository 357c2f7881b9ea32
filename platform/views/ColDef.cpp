#include "ColDef.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

ColDef::ColDef(int field, int label) : fieldId(field), labelId(label) {}

void ColDef::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(fieldId) << int32_t(labelId) << int32_t(width) << visible << editable
           << int32_t(decimals) << defaultText;
        return;
    }
    int32_t field = 0, label = 0, w = 0, dec = 0;
    bool vis = true, edit = true;
    CString def;
    ar >> field >> label >> w >> vis >> edit >> dec >> def;
    const bool decimalsOk = dec == kFieldDecimals || (dec >= 0 && dec <= 15);
    if (field <= 0 || label < 0 || w < 0 || w > kMaxWidth || !decimalsOk)
        AfxThrowArchiveException(CArchiveException::badSchema);
    fieldId = field;
    labelId = label;
    width = w;
    visible = vis;
    editable = edit;
    decimals = dec;
    defaultText = def;
}
