// The rows of a peak table: one record per peak of a result, of the peak kind whose fields the table's
// layout shows, with the percentages computed over the result's peaks. Row i is peak i until a row
// leaves with its peak.
#pragma once

#include <memory>
#include <model/data/Peak.h>
#include <vector>

struct PeakFieldRow;

class PeakTableRows
{
public:
    PeakTableRows();
    ~PeakTableRows();

    // The rows of `peaks` for the layout kept under `tableName`.
    void Build(const Peaks& peaks, const char* tableName);
    // Rows of a further peak list after these, its percentages over its own peaks.
    void Append(const Peaks& peaks, const char* tableName);
    void Clear();
    // The records, for the table.
    std::vector<void*> Records() const;
    std::vector<PeakFieldRow*> Rows() const;
    int Size() const { return static_cast<int>(m_rows.size()); }
    // The peak index of a record, or -1.
    int IndexOf(const void* record) const;
    const void* Record(int index) const;
    // The peak left the result: its row goes, so the others keep their peak's index.
    void Remove(int index);

private:
    // Shared, so each row is deleted as the kind it was made: the peak kinds have no virtual destructor.
    std::vector<std::shared_ptr<PeakFieldRow>> m_rows;
};
