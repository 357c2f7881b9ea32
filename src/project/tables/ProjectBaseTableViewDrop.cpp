// Project objects dragged onto a project table from another table or another window are pasted into the
// project the window works in; a table refuses what was dragged out of itself.
#include "DropMenu.h"
#include "ProjectBaseTableView.h"
#include "ProjectOleDataSource.h"

#include <base/data/ProjectContext.h>
#include <project/ProjectDoc.h>

namespace {

constexpr int kTableDropPrivilege = 23;

class TableDropTarget : public COleDropTarget
{
public:
    explicit TableDropTarget(ProjectBaseTableView& view, const bool& dragging)
        : m_view(view), m_dragging(dragging)
    {
    }

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint) override
    {
        if (!accepting() || data == nullptr || !data->IsDataAvailable(CF_HDROP))
            return DROPEFFECT_NONE;
        m_rightDrag = DropMenu::IsRightDrag(keyState);
        return DROPEFFECT_COPY;
    }
    // A right-button drag let go over the table asks what to do: only a copy is taken.
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint) override
    {
        if (!accepting() || data == nullptr || !data->IsDataAvailable(CF_HDROP))
            return DROPEFFECT_NONE;
        if (m_rightDrag && DropMenu::LettingGo(keyState))
            return DropMenu::Choose(&m_view, false);
        return DROPEFFECT_COPY;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint) override
    {
        if (!accepting() || data == nullptr || (effect != DROPEFFECT_COPY && effect != DROPEFFECT_MOVE) ||
            (!data->IsDataAvailable(CF_HDROP) &&
             !data->IsDataAvailable(ProjectOleDataSource::CopyToProjectFormat())))
            return FALSE;
        m_view.SetForegroundWindow();
        return m_view.PasteFromDataObject(data, int(effect)) != 0;
    }

private:
    // Refused without the copy right (the family level needs none), for the table's own drag, while
    // objects are being stored and while the window serves another program's selection.
    bool accepting() const
    {
        const auto* document = dynamic_cast<const ProjectDoc*>(m_view.GetDocument());
        const ProjectContext* context = ProjectContext::Current();
        return document != nullptr && context != nullptr && !m_dragging && document->transferBusy == 0 &&
               document->action == 0 &&
               (context->IsCorlinth() || context->UserHasPrivilege(kTableDropPrivilege));
    }

    ProjectBaseTableView& m_view;
    const bool& m_dragging;
    bool m_rightDrag = false;
};

} // namespace

int ProjectBaseTableView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (TableView::OnCreate(lpcs) == -1)
        return -1;
    m_dropTarget = std::make_unique<TableDropTarget>(*this, m_dragging);
    m_dropTarget->Register(this);
    return 0;
}
