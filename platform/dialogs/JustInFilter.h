// Values a person gave for the "?" cells of a view filter, kept by a project table for the filter of the
// same name: the filter as the values made it, the filter as it was before, and whether the values apply
// without asking again.
#pragma once

#include <model/data/ViewFilter.h>

struct JustInFilter
{
    int flag = 0; // 1: apply the kept values without asking
    ViewFilter first;
    ViewFilter second;

    const CString& GetName() const { return first.name; }
};
