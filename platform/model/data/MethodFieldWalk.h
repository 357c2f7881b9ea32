// The fields of a method as (item, field, value) texts, in the order a person reads the method, so that
// two methods can be laid side by side: an item is what a field belongs to ("Component Caffeine", "Pump
// (13)"), and an item together with its field names the same setting in every version of a method.
// Instruments are walked by their settings XML, components by name, timed events and lines by position.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class Method;

struct MethodField
{
    CString item;
    CString field;
    CString value;
};

namespace MethodFieldWalk {

std::vector<MethodField> Fields(const Method& method);

} // namespace MethodFieldWalk
