/*
 * Searches a method set's derived channels by name or by object identity; an equal copy does not
 * count as held.
 */
#include <model/data/Chan2DDeriveds.h>

Chan2DDerived* Chan2DDeriveds::Find(const CString& name) const
{
    for (const ClonePtr<Chan2DDerived>& channel : *this)
        if (channel && channel->name == name)
            return channel.get();
    return nullptr;
}

bool Chan2DDeriveds::Holds(const Chan2DDerived* channel) const
{
    for (const ClonePtr<Chan2DDerived>& own : *this)
        if (channel != nullptr && own.get() == channel)
            return true;
    return false;
}
