// Moving one project's page in a project table. The first row never passes the project's last page, so
// "next" at the end stays on the last page and "last" shows a full page ending with the last row.
#pragma once

class PageInfo;

namespace Paging {

void First(PageInfo& page);
void Next(PageInfo& page, int rowsPerPage);
void Previous(PageInfo& page, int rowsPerPage);
void Last(PageInfo& page, int rowsPerPage);
// The first row of the last page of `count` rows.
int LastFirstRow(int count, int rowsPerPage);

} // namespace Paging
