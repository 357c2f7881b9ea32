// A labelled reading as the status panels show it: the label, the field definition that formats the
// value (width in characters and decimals) and the value, -50000.0 while unset.
#pragma once

#include <base/data/FieldDef.h>
#include <framework/core/CString.h>
#include <vector>

struct NamedValue
{
    CString label;
    FieldDef def;
    double value = FieldDef::kUnsetDouble;

    // A reading is always a number, also one read back from the wire.
    NamedValue() { def.type = FieldTypeDouble; }
    NamedValue(const CString& label, int width, int decimals, double value);

    bool IsSet() const { return value != FieldDef::kUnsetDouble; }
    // The value as the field definition formats it ("" while unset).
    CString Text() const { return def.DoubleToString(value); }
    // Digits left of the decimal point the field's width leaves room for.
    int IntegerDigits() const { return def.decimals > 0 ? def.width - def.decimals - 1 : def.width; }
};

// The rows of a panel; a list holds its own copies, so assigning one list to another replaces it.
using NamedValues = std::vector<NamedValue>;
