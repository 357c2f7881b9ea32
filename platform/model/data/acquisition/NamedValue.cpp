/*
 * Builds a labelled reading whose width and decimals format a double.
 */
#include "NamedValue.h"

NamedValue::NamedValue(const CString& label, int width, int decimals, double value)
    : label(label), value(value)
{
    def.type = FieldTypeDouble;
    def.width = width;
    def.decimals = decimals;
}
