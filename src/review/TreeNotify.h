// What the review navigator hands the review when an injection is chosen: the ids of the injection's
// channels (or, in a result set's tree, its results) in tree order, each with the sample set it was
// listed from.
#pragma once

#include <base/data/Ids.h>

struct TreeNotify
{
    enum Kind
    {
        kNone = 0,
        kChromatograms = 3,
        kResults = 4
    };
    int kind = kNone;
    Ids objectIds;
    Ids setIds; // in step with objectIds: the sample set, 0 outside a sample set's tree
};
