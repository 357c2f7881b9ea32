// The sample table's layout in the preference store.
#include "CSampleTableView.h"

#include <base/data/Pref.h>

namespace {

// The record of a table kind's layout under its table-definition name.
CString sampleTableLayoutRecord(int tableKind)
{
    return CString(QStringLiteral("TableLayout%1").arg(tableKind));
}

} // namespace

bool CSampleTableView::StoreTablePrefs(const CString& name)
{
    return Table().GetDefTable().StorePrefs(name, sampleTableLayoutRecord(m_tableKind));
}

bool CSampleTableView::RestoreTablePrefs(const CString& name)
{
    DefTable stored;
    if (!stored.FetchPrefs(name, sampleTableLayoutRecord(m_tableKind)) || stored.WaitingForColumns())
        return false;
    Table().SetDefTable(stored);
    return true;
}

bool CSampleTableView::DeleteTablePrefs(const CString& name)
{
    return Pref::DeletePref(name, sampleTableLayoutRecord(m_tableKind)) == 0;
}
