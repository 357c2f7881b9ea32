// Two methods side by side: one row per setting of either, with the first method's value, the item and
// field that name the setting, and the second method's value. A row differs when the values do, or when
// only one method has the setting. The rows carry the found marks of a text search (MethodDiffSearch).
#pragma once

#include <array>
#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <vector>

class Method;

struct MethodDiffRow
{
    static constexpr int kCells = 4;
    // The cells in column order: first value, item, field, second value.
    CString first;
    CString item;
    CString field;
    CString second;
    bool differs = false;
    std::array<bool, kCells> found{};

    const CString& Cell(int index) const;
};

class MethodDiffs
{
public:
    // The columns' field ids, in column order.
    static constexpr int kFirstField = 7090;
    static constexpr int kItemField = 7087;
    static constexpr int kNameField = 7088;
    static constexpr int kSecondField = 7089;
    static bool IsDiffField(int fieldId);

    // Compares two stored methods by id: 0, or the status of a fetch that failed (the rows are then
    // empty). `showAll` keeps the rows that do not differ. `columns`, when empty, receives the column
    // definitions, the first and fourth titled with the method and version they show.
    int CreateYourSelf(bool showAll, quint32 firstId, quint32 secondId, FieldDefs& columns);
    void CreateYourSelf(bool showAll, const Method& first, const Method& second, FieldDefs& columns);

    const std::vector<MethodDiffRow>& Rows() const { return m_rows; }
    std::vector<MethodDiffRow>& Rows() { return m_rows; }
    void ClearFounds();
    bool IsFound() const;

private:
    std::vector<MethodDiffRow> m_rows;
};
