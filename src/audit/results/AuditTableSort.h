// The order of the result audit viewer's tables when a column heading is clicked. Vial texts (field
// 28768) compare as numbers where both are numbers and otherwise as right-aligned texts (shorter first),
// whatever their length; every other field by its own comparison. The sort is stable, so rows that
// compare equal keep the order they had.
#pragma once

#include <algorithm>
#include <QString>
#include <base/data/FieldDef.h>
#include <utility>
#include <vector>

namespace AuditTableSort {

inline constexpr int kVialField = 28768;

// Negative, zero or positive as `a` orders before, with or after `b`.
int CompareVialTexts(const CString& a, const CString& b);
// The same for two records by `field`.
int Compare(const FieldDef& field, const void* a, const void* b);
// Whether a heading click may sort: not with the click's flag bits 1-3 set, not with fewer than two rows.
bool MaySort(unsigned flags, std::size_t rows);

// A record's text in a column of texts, fetched once for a sort instead of at every comparison.
struct TextKey
{
    bool null = false;
    QString text;
};
bool SortsByText(const FieldDef& field);
TextKey KeyOf(const FieldDef& field, const void* row);
// Orders two keys of `field` as Compare orders their records.
int CompareKeys(const FieldDef& field, const TextKey& a, const TextKey& b);

// Sorts the records by `field`, descending when `descending` is set.
template <class Row> void Sort(std::vector<Row*>& rows, const FieldDef& field, bool descending)
{
    const auto before = [descending](int order) { return descending ? order > 0 : order < 0; };
    if (!SortsByText(field)) {
        std::stable_sort(rows.begin(), rows.end(), [&field, &before](const Row* a, const Row* b) {
            return before(Compare(field, a, b));
        });
        return;
    }
    std::vector<std::pair<TextKey, Row*>> keyed;
    keyed.reserve(rows.size());
    for (Row* row : rows)
        keyed.emplace_back(KeyOf(field, row), row);
    std::stable_sort(keyed.begin(), keyed.end(), [&field, &before](const auto& a, const auto& b) {
        return before(CompareKeys(field, a.first, b.first));
    });
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].second;
}

} // namespace AuditTableSort
