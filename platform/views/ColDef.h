// One column of a table layout: which field it shows, under which label, how wide, whether it is shown
// or editable, and with how many decimals. A layout stores only these settings; the field's own
// description (type, limits, enumeration) always comes from the FieldDefs the table is given.
#pragma once

#include <framework/core/CString.h>

class CArchive;

class ColDef
{
public:
    // Decimals that mean "as the field says".
    static constexpr int kFieldDecimals = int(0x80000000u);
    // Widths a stored layout may carry, in pixels; 0 means "the field's natural width".
    static constexpr int kMaxWidth = 8000;

    ColDef() = default;
    explicit ColDef(int fieldId, int labelId = 0);

    int fieldId = 0;
    int labelId = 0; // the resource string of the heading; the field's own label when 0
    int width = 0;
    bool visible = true;
    bool editable = true;
    int decimals = kFieldDecimals;
    CString defaultText; // the value a new row gets in this column

    bool HasOwnDecimals() const { return decimals != kFieldDecimals; }

    // Storing writes every setting; loading checks each against its bounds and throws
    // CArchiveException on a value no layout can hold.
    void Serialize(CArchive& ar);

    bool operator==(const ColDef& other) const = default;
};
