// What a copy, drag or copy to project takes from a table's selected rows: one ClipBoardIds entry per
// project (in the order the projects were first met, each object once) and one copy item per object, and
// the images of the two id formats the clipboard carries.
#pragma once

#include "ArchiveFileName.h"

#include <QByteArray>
#include <base/data/Ids.h>
#include <vector>

class CopySelection
{
public:
    // A row's object, `item` with its final id; false when the object was taken already, so that two
    // peak rows of one result give one result.
    bool Add(const CString& project, int kind, const CString& serviceNode, CopyItemInfo item);
    // A row of a table without ids: its item joins the objects without an id entry.
    void AddWithoutId(CopyItemInfo item) { m_items.push_back(std::move(item)); }
    void Clear();

    const ClipBoardIdsSet& Entries() const { return m_entries; }
    const std::vector<CopyItemInfo>& Items() const { return m_items; }

    // "Clipboard ID List": the first entry only; "Clipboard ID List Set": every entry. Empty without entries.
    QByteArray FirstEntryImage() const;
    QByteArray SetImage() const;
    // Reads a "Clipboard ID List" image; false when it is damaged.
    static bool ReadEntry(const QByteArray& image, ClipBoardIds& out);

private:
    ClipBoardIdsSet m_entries;
    std::vector<CopyItemInfo> m_items;
};
