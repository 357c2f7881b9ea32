/*
 * Finds a set by exact name; the first match wins, and the pointer lasts only until the vector
 * changes.
 */
#include <model/data/GpcChannelSet.h>

const GpcChannelSet* GpcChannelSets::Find(const CString& name) const
{
    for (const GpcChannelSet& set : *this)
        if (set.name == name)
            return &set;
    return nullptr;
}
