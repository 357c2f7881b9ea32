// The project table's rows as the concrete tables read and restart them: a row's integer field (the
// result type of a result, the type of a method), and the pages started again at their first row.
#include "ProjectBaseTableView.h"

bool ProjectBaseTableView::GetRowInteger(const void* row, int& value) const
{
    CString text;
    if (row == nullptr || !readField(row, m_identity.integer, text))
        return false;
    bool ok = false;
    value = text.toQString().trimmed().toInt(&ok);
    return ok;
}

void ProjectBaseTableView::RestartPages(const CString& project)
{
    for (PageInfo& page : m_pages)
        if (project.IsEmpty() || page.name == project)
            page = PageInfo(page.name);
}
