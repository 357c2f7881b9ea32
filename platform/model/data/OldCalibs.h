// The calibrations a review dropped, remembered by system, channel and processing method, so that a later
// choice can tell the user's earlier calibration apart from a new one.
#pragma once

#include <QtGlobal>
#include <framework/core/CString.h>
#include <vector>

class OldCalibs
{
public:
    struct Item
    {
        CString systemName;
        CString channel;
        quint32 procMethId;
    };

    void Remember(const CString& systemName, const CString& channel, quint32 procMethId);
    bool Contains(const CString& systemName, const CString& channel, quint32 procMethId) const;
    void RemoveAll() { m_items.clear(); }
    // In the order they were remembered.
    const std::vector<Item>& Items() const { return m_items; }

private:
    std::vector<Item> m_items;
};
