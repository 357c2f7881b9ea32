/*
 * Saves and restores the table layouts as a version, a count, then an id and layout for each
 * table.
 */
#include "PMTableDefs.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

namespace {

constexpr int kMaxPMTables = 256;

} // namespace

const DefTable* PMTableDefs::Find(int tableId) const
{
    const auto it = m_tables.find(tableId);
    return it == m_tables.end() ? nullptr : &it->second;
}

int PMTableDefs::SerializePrefs(CArchive* ar)
{
    if (ar->IsStoring()) {
        *ar << int32_t(kVersion) << int32_t(m_tables.size());
        for (auto& [id, table] : m_tables) {
            *ar << int32_t(id);
            table.Serialize(*ar);
        }
        return 0;
    }
    int32_t version = 0, count = 0;
    *ar >> version >> count;
    // The count is checked before the loop, so a damaged record cannot drive it beyond 256 tables.
    if (version < 1 || version > kVersion || count < 0 || count > kMaxPMTables)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Read into a local map and moved over at the end, so an exception midway leaves m_tables
    // untouched.
    std::map<int, DefTable> loaded;
    for (int i = 0; i < count; ++i) {
        int32_t id = 0;
        *ar >> id;
        if (loaded.count(id) != 0)
            AfxThrowArchiveException(CArchiveException::badSchema);
        loaded[id].Serialize(*ar);
    }
    m_tables = std::move(loaded);
    return 0;
}
