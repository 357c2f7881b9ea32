/*
 * Gathers selected objects into id entries per project beside a flat list of items, and turns the
 * entries into archive bytes. Add keeps the ids of an entry unique; the image methods store
 * copies, and ReadEntry reverses FirstEntryImage.
 */
#include "CopySelection.h"

#include <algorithm>
#include <framework/core/CArchive.h>
#include <framework/core/CMemFile.h>
#include <framework/core/Exceptions.h>

namespace {

template <class Value> QByteArray copySelectionImage(Value& value)
{
    CArchive ar(CArchive::store);
    value.Serialize(ar);
    // Closing flushes what the archive still buffers, so the bytes are taken from its file only
    // afterwards.
    ar.Close();
    return ar.GetFile()->ToByteArray();
}

} // namespace

bool CopySelection::Add(const CString& project, int kind, const CString& serviceNode, CopyItemInfo item)
{
    auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                              [&](const ClipBoardIds& each) { return each.project == project; });
    if (entry == m_entries.end()) {
        ClipBoardIds fresh;
        fresh.project = project;
        // Kind and service node come from the project's first row; later rows of it add only their
        // ids.
        fresh.kind = kind;
        fresh.serviceNode = serviceNode;
        m_entries.push_back(std::move(fresh));
        entry = m_entries.end() - 1;
    }
    if (entry->ids.Find(item.id) >= 0)
        return false;
    entry->ids.Add(item.id);
    m_items.push_back(std::move(item));
    return true;
}

void CopySelection::Clear()
{
    m_entries.clear();
    m_items.clear();
}

QByteArray CopySelection::FirstEntryImage() const
{
    if (m_entries.empty())
        return {};
    // The archive helper needs an object it may change, so this const method hands it a copy.
    ClipBoardIds first = m_entries.front();
    return copySelectionImage(first);
}

QByteArray CopySelection::SetImage() const
{
    if (m_entries.empty())
        return {};
    ClipBoardIdsSet all = m_entries;
    return copySelectionImage(all);
}

// After a failure `out` may hold whatever was read before the exception.
bool CopySelection::ReadEntry(const QByteArray& image, ClipBoardIds& out)
{
    try {
        CArchive ar(image);
        out.Serialize(ar);
        return true;
    } catch (const CException&) {
        return false;
    }
}
