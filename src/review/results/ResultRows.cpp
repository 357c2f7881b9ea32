/*
 * Builds result rows by joining a result, through its document entry, to the 2D row of the entry's
 * chromatogram.
 */
#include "ResultRows.h"

#include <review/FullResult.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

void AppendResultRow(ReviewDoc& doc, Result* result, ResultRows& rows)
{
    const RvData* entry = result != nullptr ? doc.m_entries.EntryOf(result) : nullptr;
    int index = -1;
    // The checks run in this order because FindChrom needs the entry's chromatogram record and
    // fills the index used below.
    if (entry == nullptr || entry->m_pResult == nullptr || entry->m_pChromDB == nullptr ||
        !doc.m_rows2D.FindChrom(entry->m_pChromDB, &index))
        return;
    const FullChrom* row = doc.m_rows2D[index];
    rows.push_back(std::make_unique<FullResult>(row->m_pSampleSet, row->m_pVial, row->m_pInjection,
                                                row->m_pChrom, entry->m_pResult));
}

// The pointers stay owned by `rows` and die with its elements.
std::vector<void*> RecordsOf(const ResultRows& rows)
{
    std::vector<void*> records;
    for (const auto& row : rows)
        records.push_back(row.get());
    return records;
}
