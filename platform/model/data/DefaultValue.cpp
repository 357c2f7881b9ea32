/*
 * Stores or loads a default value, both in the same member order.
 */
#include <framework/core/CArchive.h>
#include <model/data/DefaultValue.h>

void DefaultValue::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << name << value << secondValue;
    else
        ar >> name >> value >> secondValue;
}
