// The layouts of the processing-method window's tables (components, timed events, calibration levels
// and the others it shows), kept together as one preference record by whoever owns the window's
// document. A table the window has not laid out yet is simply absent: the window gives it its fields.
#pragma once

#include <map>
#include <views/DefTable.h>

class CArchive;

class PMTableDefs
{
public:
    // The record's archive version; a newer one is refused.
    static constexpr int kVersion = 1;

    // The layout of the window's table `tableId` (made empty on first use).
    DefTable& Table(int tableId) { return m_tables[tableId]; }
    const DefTable* Find(int tableId) const;
    int Count() const { return int(m_tables.size()); }

    // Writes every layout, or reads them back in place of those held. A record that cannot be read
    // throws CArchiveException and leaves the layouts as they were. Answers 0.
    int SerializePrefs(CArchive* ar);

    bool operator==(const PMTableDefs& other) const { return m_tables == other.m_tables; }

private:
    std::map<int, DefTable> m_tables;
};
