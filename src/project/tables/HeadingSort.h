// Whether a heading click sorts a project table in memory. The sort is quadratic, so long tables are
// refused; a picture has no order; a click with Shift or Ctrl held belongs to selection, not sorting.
#pragma once

namespace HeadingSort {

// More rows than this are not sorted in memory.
constexpr int kMaxSortedRows = 5000;

enum class Answer
{
    Sort,
    Ignore,    // nothing happens, nothing is said
    TooMany,   // told with message 21668
    Unordered, // told with message 22123
};

Answer Decide(int rowCount, bool shiftOrCtrlHeld, int fieldType);

} // namespace HeadingSort
