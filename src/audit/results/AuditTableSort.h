// The order of the result audit viewer's tables when a column heading is clicked. Vial texts (field
// 28768) compare as numbers where both are numbers and otherwise as right-aligned texts (shorter first),
// whatever their length; every other field by its own comparison. The sort is stable, so rows that
// compare equal keep the order they had.
#pragma once

#include <algorithm>
#include <base/data/FieldDef.h>
#include <vector>

namespace AuditTableSort {

inline constexpr int kVialField = 28768;

// Negative, zero or positive as `a` orders before, with or after `b`.
int CompareVialTexts(const CString& a, const CString& b);
// The same for two records by `field`.
int Compare(const FieldDef& field, const void* a, const void* b);
// Whether a heading click may sort: not with the click's flag bits 1-3 set, not with fewer than two rows.
bool MaySort(unsigned flags, std::size_t rows);

// Sorts the records by `field`, descending when `descending` is set.
template <class Row> void Sort(std::vector<Row*>& rows, const FieldDef& field, bool descending)
{
    std::stable_sort(rows.begin(), rows.end(), [&field, descending](const Row* a, const Row* b) {
        const int order = Compare(field, a, b);
        return descending ? order > 0 : order < 0;
    });
}

} // namespace AuditTableSort
