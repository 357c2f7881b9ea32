// The page view as a drop target: groups dragged from the group tree (or another page of this project)
// are added where they are let go, as a copy and as one edit that can be undone.
#include "CPgVw.h"

#include "CRptDoc.h"
#include "GroupClipboard.h"
#include <algorithm>
#include <base/data/ProjectContext.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDropTarget.h>

namespace {

class PageGroupDropTarget : public COleDropTarget
{
public:
    explicit PageGroupDropTarget(CPgVw* view) : m_view(view) {}

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override { return effect(data); }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override { return effect(data); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override
    {
        const ProjectContext* context = ProjectContext::Current();
        if (effect(data) == DROPEFFECT_NONE || dropEffect == DROPEFFECT_NONE || context == nullptr)
            return FALSE;
        std::unique_ptr<CMemFile> file = data->GetFileData(RegisterClipboardFormat(CRptVw::kGroupListFormat));
        if (!file)
            return FALSE;
        const std::vector<uint8_t> bytes = file->Detach();
        std::vector<RptGrp> groups;
        if (!GroupClipboard::Unpack(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
                                    context->ProjectName(), groups))
            return FALSE;
        return m_view->DropGroups(std::move(groups), point);
    }

private:
    // Copies only: a drop never takes anything away from where the groups came from.
    DROPEFFECT effect(COleDataObject* data) const
    {
        const CRptDoc* document = dynamic_cast<CRptDoc*>(m_view->GetDocument());
        if (data == nullptr || document == nullptr || document->IsBusy() || !m_view->HasEditRight() ||
            !data->IsDataAvailable(RegisterClipboardFormat(CRptVw::kGroupListFormat)))
            return DROPEFFECT_NONE;
        return DROPEFFECT_COPY;
    }

    CPgVw* m_view;
};

} // namespace

void CPgVw::RegisterDropTarget()
{
    if (m_dropTarget)
        return;
    m_dropTarget = std::make_unique<PageGroupDropTarget>(this);
    m_dropTarget->Register(this);
}

bool CPgVw::DropGroups(std::vector<RptGrp> groups, CPoint client)
{
    if (!m_editor || groups.empty())
        return false;
    RefreshRights();
    const CPoint at = ToPage(client);
    const std::vector<int> areas = m_editor->ModeAreas();
    const int hit = m_editor->HitArea(at);
    const int area = std::find(areas.begin(), areas.end(), hit) != areas.end() ? hit : areas.front();
    const size_t before = m_editor->Method().Groups(area).size();
    m_editor->AddGroupsAt(std::move(groups), area, at, true);
    Refresh();
    return m_editor->Method().Groups(area).size() > before;
}
