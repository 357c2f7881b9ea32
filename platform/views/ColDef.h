// One column of a table layout: which field it shows, under which label, how wide, whether it is shown
// or editable, and with how many decimals. A layout stores only these settings; the field's own
// description (type, limits, enumeration) always comes from the FieldDefs the table is given.
#pragma once

#include <framework/core/CString.h>

class CArchive;
class FieldDef;

class ColDef
{
public:
    // Decimals that mean "as the field says".
    static constexpr int kFieldDecimals = int(0x80000000u);
    static constexpr int kMaxDecimals = 15;
    // Widths a stored layout may carry, in pixels; 0 means "the field's natural width".
    static constexpr int kMaxWidth = 8000;

    ColDef() = default;
    explicit ColDef(int fieldId, int labelId = 0);

    int fieldId = 0;
    int labelId = 0; // the resource string of the heading; the field's own label when 0
    CString label;   // the heading the user gave the column; empty: the heading above
    int width = 0;
    bool visible = true;
    bool editable = true;
    int decimals = kFieldDecimals;
    CString defaultText; // the value a new row gets in this column

    bool HasOwnDecimals() const { return decimals != kFieldDecimals; }
    // The heading the column shows: the user's, else the label string, else the field's label.
    CString Heading(const FieldDef& field) const;
    // The heading without the user's: what an emptied heading goes back to.
    CString DefaultHeading(const FieldDef& field) const;

    // Storing writes every setting; loading reads a column of the layout archive `version`, checks
    // each setting against its bounds and throws CArchiveException on a value no layout can hold.
    void Serialize(CArchive& ar, int version);

    bool operator==(const ColDef& other) const = default;
};
