/*
 * Moves the 1-based first row of a page within the row count held by PageInfo; nothing is fetched
 * here.
 */
#include "Paging.h"

#include "PageInfo.h"

#include <algorithm>

namespace Paging {

void First(PageInfo& page)
{
    page.firstRow = 1;
}

void Next(PageInfo& page, int rowsPerPage)
{
    if (rowsPerPage > 0 && page.firstRow + rowsPerPage <= page.runningCount)
        page.firstRow += rowsPerPage;
}

void Previous(PageInfo& page, int rowsPerPage)
{
    page.firstRow = std::max(1, page.firstRow - std::max(rowsPerPage, 0));
}

int LastFirstRow(int count, int rowsPerPage)
{
    // 25 rows in pages of 10 give 16; 4 rows give -5, raised to 1.
    return std::max(1, count - std::max(rowsPerPage, 0) + 1);
}

void Last(PageInfo& page, int rowsPerPage)
{
    page.firstRow = LastFirstRow(page.runningCount, rowsPerPage);
}

} // namespace Paging
