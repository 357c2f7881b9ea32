// The calibrations a review dropped, remembered by system, channel and processing method, so that a later
// choice can tell the user's earlier calibration apart from a new one.
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>
#include <vector>

class OldCalibs
{
public:
    void Remember(const CString& systemName, const CString& channel, quint32 procMethId);
    bool Contains(const CString& systemName, const CString& channel, quint32 procMethId) const;
    void RemoveAll() { m_items.clear(); }

private:
    struct Item
    {
        CString systemName;
        CString channel;
        quint32 procMethId;
    };
    std::vector<Item> m_items;
};
