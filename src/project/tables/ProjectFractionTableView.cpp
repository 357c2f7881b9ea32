/*
 * Lists fractions and leads from them to the injections they were collected from, with
 * FractionDB::GetInjId as the link. CollectSelectedIds stores injection ids in the document, so
 * whoever reads selectedIds after it gets injections and not fractions. The view-as commands
 * follow the same link, one of them a step further to the sample sets, and OnUpdate lists the rows
 * again after certain deletions.
 */
#include "ProjectFractionTableView.h"

#include "LockSelection.h"

#include <model/data/FractionDB.h>
#include <model/data/InjectionDB.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <resources/objtables_ids.h>

IMPLEMENT_DYNCREATE(ProjectFractionTableView, ProjectBaseTableView)

BEGIN_MESSAGE_MAP(ProjectFractionTableView, ProjectBaseTableView)
ON_COMMAND(ID_VIEW_AS_INJECTIONS, &ProjectFractionTableView::OnViewAsInjections)
ON_COMMAND(ID_VIEW_AS_SAMPLE_SETS, &ProjectFractionTableView::OnViewAsSampleSets)
END_MESSAGE_MAP()

namespace {

constexpr int kFractionTable = 75;

} // namespace

ProjectFractionTableView::ProjectFractionTableView() : ProjectBaseTableView(kFractionTable, 0) {}

std::vector<UINT> ProjectFractionTableView::PopupViewAsCommands() const
{
    return {ID_VIEW_AS_SAMPLE_SETS, ID_VIEW_AS_INJECTIONS};
}

bool ProjectFractionTableView::CollectSelectedIds(bool)
{
    auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document == nullptr)
        return false;
    document->selectedIds.clear();
    bool resolved = true;
    ClipBoardIds* entry = nullptr;
    for (int index : Table().GetSelectedRows()) {
        const void* row = Table().GetRow(index);
        const int id = row != nullptr ? GetRowObjectId(row) : -1;
        // A row without an id does not end the loop: the remaining rows are still collected, and
        // the false result reports the gap.
        if (id == -1) {
            resolved = false;
            continue;
        }
        CString project;
        GetRowProjectName(row, project);
        // The injection is read in the fraction's own project.
        document->SwitchToProject(project, 0);
        quint32 injection = GetNULL_IDENT();
        // The outcome is kept in a variable so that the switch back happens whether or not the
        // injection was found.
        const bool found = FractionDB::GetInjId(IDENT(id), injection) == 0;
        document->GoBackToCorlinth(0);
        if (found)
            AddIdForProject(injection, project, entry);
    }
    return resolved;
}

void ProjectFractionTableView::OnViewAsInjections()
{
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 injection = GetNULL_IDENT();
        if (FractionDB::GetInjId(id, injection) == 0)
            out.Add(injection);
    });
    ShowViewAsFound(*this, found, "INJECTION.ID", 11, IDS_VIEWAS_NO_INJECTIONS);
}

void ProjectFractionTableView::OnViewAsSampleSets()
{
    // Goes in two steps, from fraction to injection and from injection to sample set. A fraction
    // whose injection is not found adds nothing.
    const bool found = ViewAsById([](IDENT id, Ids& out) {
        quint32 injection = GetNULL_IDENT();
        if (FractionDB::GetInjId(id, injection) == 0)
            AddViewAsId(InjectionDB::GetSampleSetId(injection), out);
    });
    ShowViewAsFound(*this, found, "SAMPLESET.ID", 12, IDS_VIEWAS_NO_SAMPLE_SETS);
}

void ProjectFractionTableView::DoubleClick(int row, int)
{
    if (TakeCtrlDoubleClick(row))
        OnViewAsInjections();
    else
        DoubleClickAction();
}

void ProjectFractionTableView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    if (lHint == projecthint::kObjectsDeleted.code) {
        const auto* document = dynamic_cast<const ProjectDoc*>(GetDocument());
        const int deleted = document != nullptr ? document->deletedType : 0;
        // 11 and 12 are the numbers used above for the injection and sample set tables. Deletions
        // of types other than these three leave the list as it is, and the base class does not get
        // this hint.
        if (deleted == 2 || deleted == 11 || deleted == 12)
            RequeryWhenShown();
        return;
    }
    ProjectBaseTableView::OnUpdate(pSender, lHint, pHint);
}
