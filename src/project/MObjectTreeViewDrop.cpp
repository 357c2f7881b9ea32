// Copied or dragged project objects let go over the project tree are pasted into the project under the
// pointer: the root and its tables stand for the family level, where the person chooses the projects.
#include "MObjectTreeView.h"
#include "ProjectDoc.h"
#include "tables/DropMenu.h"
#include "tables/ProjectBaseTableView.h"
#include "tables/ProjectOleDataSource.h"

#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>

namespace {

constexpr int kTreeDropPrivilege = 23;

// Where the objects go: the family level always qualifies, a project only when the user may store
// copies in it.
bool mayDropInto(const CString& target)
{
    if (target.IsEmpty())
        return false;
    if (target.CompareNoCase(ProjectDoc::kFamilyProject) == 0)
        return true;
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr &&
           ProjectBase::UserMayUseInProject(target, context->UserName(), kTreeDropPrivilege);
}

ProjectBaseTableView* pastingTable(ProjectDoc& document)
{
    ProjectBaseTableView* first = nullptr;
    for (POSITION position = document.GetFirstViewPosition(); position != nullptr;)
        if (auto* table = dynamic_cast<ProjectBaseTableView*>(document.GetNextView(position))) {
            if (table->GetViewType() == document.currentViewType)
                return table;
            if (first == nullptr)
                first = table;
        }
    return first;
}

} // namespace

class MObjectTreeView::DropTarget : public COleDropTarget
{
public:
    explicit DropTarget(MObjectTreeView* view) : m_view(view) {}

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override
    {
        const DROPEFFECT answer = effect(data, point);
        if (answer != DROPEFFECT_NONE)
            m_rightDrag = DropMenu::IsRightDrag(keyState);
        return answer;
    }
    // A right-button drag let go over a node asks whether to move, copy or drop nothing.
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override
    {
        const DROPEFFECT answer = effect(data, point);
        if (answer != DROPEFFECT_NONE && m_rightDrag && DropMenu::LettingGo(keyState))
            return DropMenu::Choose(m_view, true);
        return answer;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override
    {
        ProjectDoc* document = m_view->projectDocument();
        if (document == nullptr || data == nullptr || !accepting(*document) ||
            (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE))
            return FALSE;
        const CString target = m_view->TargetProjectOf(m_view->GetTreeCtrl().HitTest(point));
        if (!mayDropInto(target) || (!data->IsDataAvailable(CF_HDROP) &&
                                     !data->IsDataAvailable(ProjectOleDataSource::CopyToProjectFormat())))
            return FALSE;
        ProjectBaseTableView* table = pastingTable(*document);
        if (table == nullptr)
            return FALSE;
        m_view->SetForegroundWindow();
        return table->PasteFromDataObject(data, int(dropEffect), target) != 0;
    }

private:
    // No drop while objects are being stored or the window serves another program's selection.
    static bool accepting(const ProjectDoc& document)
    {
        return document.transferBusy == 0 && document.action == 0;
    }

    DROPEFFECT effect(COleDataObject* data, CPoint point) const
    {
        ProjectDoc* document = m_view->projectDocument();
        if (document == nullptr || data == nullptr || !accepting(*document) ||
            !data->IsDataAvailable(CF_HDROP))
            return DROPEFFECT_NONE;
        return mayDropInto(m_view->TargetProjectOf(m_view->GetTreeCtrl().HitTest(point))) ? DROPEFFECT_COPY
                                                                                          : DROPEFFECT_NONE;
    }

    MObjectTreeView* m_view;
    bool m_rightDrag = false;
};

MObjectTreeView::MObjectTreeView() = default;
MObjectTreeView::~MObjectTreeView() = default;

int MObjectTreeView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTreeView::OnCreate(lpcs) == -1)
        return -1;
    m_dropTarget = std::make_unique<DropTarget>(this);
    m_dropTarget->Register(this);
    return 0;
}
