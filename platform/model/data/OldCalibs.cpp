/*
 * Keeps dropped calibrations in a plain vector, where Remember asks Contains first, so that a
 * repeated triple is stored once and keeps its first place.
 */
#include <model/data/OldCalibs.h>

void OldCalibs::Remember(const CString& systemName, const CString& channel, quint32 procMethId)
{
    if (!Contains(systemName, channel, procMethId))
        m_items.push_back({systemName, channel, procMethId});
}

bool OldCalibs::Contains(const CString& systemName, const CString& channel, quint32 procMethId) const
{
    for (const Item& item : m_items)
        if (item.systemName == systemName && item.channel == channel && item.procMethId == procMethId)
            return true;
    return false;
}
