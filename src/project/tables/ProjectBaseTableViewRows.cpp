// The project table's rows as the concrete tables read and restart them: a row's integer field (the
// result type of a result, the type of a method), and the pages started again at their first row.
#include "ProjectBaseTableView.h"
#include "RowArray.h"

bool ProjectBaseTableView::GetRowInteger(const void* row, int& value) const
{
    const FieldDef* field =
        m_identity.integer != 0 && m_rows ? m_rows->Fields().GetDef(m_identity.integer) : nullptr;
    if (row == nullptr || field == nullptr)
        return false;
    // The stored number, also where the column shows it by its name.
    FieldDef stored = *field;
    stored.enumDefs.clear();
    CString text;
    if (stored.Get(row, text) != 0)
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
