/*
 * Keeps the batches as added and turns a table index into a list number: batch {10, 5, 200} gives
 * index 12 the number 203.
 */
#include "RowNumbers.h"

#include <algorithm>

void RowNumbers::Add(int firstIndex, int count, int skipped)
{
    if (count > 0)
        m_batches.push_back({firstIndex, count, std::max(skipped, 0)});
}

int RowNumbers::NumberOf(int index) const
{
    for (const Batch& batch : m_batches)
        if (index >= batch.firstIndex && index < batch.firstIndex + batch.count)
            return index - batch.firstIndex + batch.skipped + 1;
    return index + 1;
}
