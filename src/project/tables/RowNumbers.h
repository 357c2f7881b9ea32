// The numbers a project table's row headings show. Each project contributes one fetched page, so the
// rows of a later page are numbered by their place in the project's whole list, not in the table.
#pragma once

#include <vector>

class RowNumbers
{
public:
    void Clear() { m_batches.clear(); }
    // Rows firstIndex.. of the table (count of them) came from the list's rows skipped+1...
    void Add(int firstIndex, int count, int skipped);
    // The heading of the table's row `index` (0-based): index + 1 outside every batch.
    int NumberOf(int index) const;

private:
    struct Batch
    {
        int firstIndex;
        int count;
        int skipped;
    };
    std::vector<Batch> m_batches;
};
