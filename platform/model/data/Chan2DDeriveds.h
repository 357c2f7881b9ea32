// The derived channels of a method set, owned by it (a copy of the set copies them).
#pragma once

#include <model/data/Chan2DDerived.h>
#include <model/data/ClonePtr.h>
#include <vector>

class Chan2DDeriveds : public std::vector<ClonePtr<Chan2DDerived>>
{
public:
    // The derived channel of that name, or null.
    Chan2DDerived* Find(const CString& name) const;
    // Whether the channel is one of these (the same object).
    bool Holds(const Chan2DDerived* channel) const;
};
