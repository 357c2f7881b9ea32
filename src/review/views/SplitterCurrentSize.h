// The size a splitter's row or column has now (-1 before the splitter's first layout).
#pragma once

#include <framework/ui/windows/CSplitterWnd.h>

namespace reviewpanes {

inline int CurrentRow(const CSplitterWnd& splitter, int row)
{
    int current = 0;
    int minimum = 0;
    splitter.GetRowInfo(row, current, minimum);
    return current;
}

inline int CurrentColumn(const CSplitterWnd& splitter, int column)
{
    int current = 0;
    int minimum = 0;
    splitter.GetColumnInfo(column, current, minimum);
    return current;
}

} // namespace reviewpanes
