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
    // A code the column shows by its name: the stored number.
    if (field->type == FieldTypeEnum) {
        if (field->IsNull(row))
            return false;
        value = *static_cast<const qint32*>(field->GetDataPtr(row));
        return true;
    }
    CString text;
    if (field->Get(row, text) != 0)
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
