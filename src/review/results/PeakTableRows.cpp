/*
 * Turns a peak list into heap-allocated records and hands the table raw pointers to them. Append
 * sums the list first, then makes one row per peak, of the kind the layout name calls for, copies
 * the peak in and computes its percentages; Build is Append after a clear. The records belong to
 * m_rows, so a pointer from Records, Rows or Record is good until its row is removed, cleared or
 * rebuilt.
 */
#include "PeakTableRows.h"

#include <cmath>
#include <cstring>
#include <model/data/PeakCE.h>
#include <model/data/PeakGPCV.h>
#include <model/data/PeakMS.h>
#include <model/data/PeakPDA.h>
#include <model/data/PeakSub.h>

namespace {

std::shared_ptr<PeakFieldRow> peakRowFor(const char* tableName)
{
    const auto is = [tableName](const char* kind) { return std::strstr(tableName, kind) != nullptr; };
    if (is("PeakMs"))
        return std::make_shared<PeakMS>();
    if (is("PeakCe"))
        return std::make_shared<PeakCE>();
    if (is("PeakPda"))
        return std::make_shared<PeakPDA>();
    // Tested before "PeakGpc", which is also found in "ReviewPeakGpcvTableDefs"; the other order
    // would make a PeakGPCRow for that layout.
    if (is("PeakGpcv"))
        return std::make_shared<PeakGPCV>();
    if (is("PeakGpc"))
        return std::make_shared<PeakGPCRow>();
    // Whole names are compared here, so "ReviewPeakLcSubTableDefs" does not match and gets the
    // plain PeakFieldRow below.
    if (std::strcmp(tableName, "ReviewPeakSubTableDefs") == 0 ||
        std::strcmp(tableName, "ReviewResultGpcvPeakTableDefs") == 0)
        return std::make_shared<PeakSub>();
    return std::make_shared<PeakFieldRow>();
}

double percentOf(double value, double total)
{
    return total != 0.0 ? 100.0 * value / total : FieldDef::kUnsetDouble;
}

} // namespace

PeakTableRows::PeakTableRows() = default;
PeakTableRows::~PeakTableRows() = default;

void PeakTableRows::Build(const Peaks& peaks, const char* tableName)
{
    m_rows.clear();
    Append(peaks, tableName);
}

void PeakTableRows::Append(const Peaks& peaks, const char* tableName)
{
    double areas = 0.0;
    double heights = 0.0;
    for (const Peak& peak : peaks) {
        areas += peak.area;
        heights += peak.height;
    }
    for (const Peak& peak : peaks) {
        std::shared_ptr<PeakFieldRow> row = peakRowFor(tableName);
        // Only the Peak part is assigned; fields that the peak kind adds keep the values they were
        // constructed with.
        static_cast<Peak&>(*row) = peak;
        // A peak not quantitated shows no amount rather than a made-up figure.
        if (std::isnan(row->amount))
            row->amount = FieldDef::kUnsetDouble;
        // Areas of 30 and 10 give 75 and 25; when the total is zero, the rows get the unset value
        // instead of a division by zero.
        row->percentArea = percentOf(peak.area, areas);
        row->percentHeight = percentOf(peak.height, heights);
        m_rows.push_back(std::move(row));
    }
}

void PeakTableRows::Clear()
{
    m_rows.clear();
}

std::vector<void*> PeakTableRows::Records() const
{
    std::vector<void*> records;
    records.reserve(m_rows.size());
    for (const auto& row : m_rows)
        records.push_back(row.get());
    return records;
}

std::vector<PeakFieldRow*> PeakTableRows::Rows() const
{
    std::vector<PeakFieldRow*> rows;
    rows.reserve(m_rows.size());
    for (const auto& row : m_rows)
        rows.push_back(row.get());
    return rows;
}

int PeakTableRows::IndexOf(const void* record) const
{
    for (int i = 0; i < Size(); ++i)
        if (m_rows[static_cast<size_t>(i)].get() == record)
            return i;
    return -1;
}

const void* PeakTableRows::Record(int index) const
{
    return index >= 0 && index < Size() ? m_rows[static_cast<size_t>(index)].get() : nullptr;
}

void PeakTableRows::Remove(int index)
{
    if (index >= 0 && index < Size())
        m_rows.erase(m_rows.begin() + index);
}
