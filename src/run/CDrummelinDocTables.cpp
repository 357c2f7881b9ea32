// The run-samples document's part in the sample tables: loading a stored set, refilling, closing.
#include "CDrummelinDoc.h"
#include "CTableView.h"
#include "TabRunningSampleTableView.h"
#include "TabSampleTableView.h"

#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>

// Returns 1 once the set is in the sample table and its tab is asked for, else 0 without a
// message. All the tests come before the first change, so a refused set leaves the table as it
// was.
int CDrummelinDoc::LoadSampleSet(quint32 id, int resume)
{
    auto* table = dynamic_cast<TabSampleTableView*>(FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
    SampleSetDB set;
    if (table == nullptr || set.Fetch(id) != 0)
        return 0;
    std::unique_ptr<Method> method = Method::FetchPoly(set.methodId);
    auto* lines = dynamic_cast<SampleSetMethod*>(method.get());
    if (lines == nullptr || !table->LinesRunHere(*lines))
        return 0;
    table->SetSampleSetMethod(lines, false, 0, 0, true);
    table->SetResumeFromSampleSet(set, resume);
    CTableView::ShowTabOfView(table);
    return 1;
}

void CDrummelinDoc::RefillSampleTables()
{
    // Either view may be absent; each is refilled independently of the other.
    if (CView* table = FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)))
        static_cast<TabSampleTableView*>(table)->RefillRows();
    if (CView* running = FindViewOfClass(RUNTIME_CLASS(TabRunningSampleTableView)))
        static_cast<TabRunningSampleTableView*>(running)->RefillRows();
}

// Without a sample table there is nothing to save, and true lets the close go on; otherwise the
// table's answer decides.
BOOL CDrummelinDoc::SaveModified()
{
    auto* table = dynamic_cast<TabSampleTableView*>(FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
    return table == nullptr || table->SaveModified();
}

// Has to run while the tab view still exists, since the tab to remember is read from it.
void CDrummelinDoc::TablesAboutToClose()
{
    if (CView* host = FindViewOfClass(RUNTIME_CLASS(CTableView)))
        static_cast<CTableView*>(host)->StoreTabSettings();
}
