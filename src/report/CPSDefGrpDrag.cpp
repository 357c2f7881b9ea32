// Dragging a stored definition from one scope's tree onto the other's: the same move as the buttons',
// offered only between the two trees of the page.
#include "CPSDefGrp.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/COleDropTarget.h>
#include <framework/ui/clipboard/GlobalMemory.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/report_ids.h>
#include <views/report/DrawDef.h>
#include <views/report/PgFactory.h>

namespace {

// Each tree of the page gets one of these. It holds the page by reference, and the page owns it
// through m_sharedTarget or m_projectTarget.
class DefGrpTreeTarget : public COleDropTarget
{
public:
    DefGrpTreeTarget(CPSDefGrp& page, int scope) : m_page(page), m_scope(scope) {}

    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override { return effect(data); }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override { return effect(data); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT dropEffect, CPoint) override
    {
        // The effect is worked out again from the data let go, so a drop that hovering would
        // refuse ends here too.
        if (effect(data) == DROPEFFECT_NONE || dropEffect == DROPEFFECT_NONE)
            return FALSE;
        std::unique_ptr<CMemFile> file =
            data->GetFileData(RegisterClipboardFormat(CPSDefGrp::kDefinitionListFormat));
        if (!file)
            return FALSE;
        const std::vector<uint8_t> bytes = file->Detach();
        DrawDef definition;
        // Only bytes that unpack into a definition reach the page, which goes by the name in them.
        if (!definition.Unpack(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))))
            return FALSE;
        return m_page.DropDefinition(m_scope, definition);
    }

private:
    DROPEFFECT effect(COleDataObject* data) const
    {
        // The format alone would also admit a drag back onto its own tree; AcceptsDropInto rules
        // that out.
        if (data == nullptr || !m_page.AcceptsDropInto(m_scope) ||
            !data->IsDataAvailable(RegisterClipboardFormat(CPSDefGrp::kDefinitionListFormat)))
            return DROPEFFECT_NONE;
        return DROPEFFECT_MOVE;
    }

    CPSDefGrp& m_page;
    int m_scope;
};

int defGrpDragOther(int scope)
{
    return scope == CPSDefGrp::kShared ? CPSDefGrp::kProject : CPSDefGrp::kShared;
}

} // namespace

void CPSDefGrp::RegisterDropTargets()
{
    m_sharedTarget = std::make_unique<DefGrpTreeTarget>(*this, kShared);
    m_sharedTarget->Register(&m_shared);
    m_projectTarget = std::make_unique<DefGrpTreeTarget>(*this, kProject);
    m_projectTarget->Register(&m_project);
}

bool CPSDefGrp::AcceptsDropInto(int scope) const
{
    // While a drag from the shared tree runs, m_dragging is 1: scope 1 is refused and scope 2
    // accepted. At 0 both are refused, whatever the data offers.
    return m_dragging != 0 && m_dragging != scope;
}

void CPSDefGrp::OnSharedBeginDrag(NMHDR* header, LRESULT* result)
{
    *result = 0;
    BeginDrag(kShared, reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem);
}

void CPSDefGrp::OnProjectBeginDrag(NMHDR* header, LRESULT* result)
{
    *result = 0;
    BeginDrag(kProject, reinterpret_cast<NMTREEVIEW*>(header)->itemNew.hItem);
}

void CPSDefGrp::BeginDrag(int scope, HTREEITEM item)
{
    CTreeCtrl& tree = Tree(scope);
    const auto* definition = item != nullptr ? reinterpret_cast<const DrawDef*>(tree.GetItemData(item)) : nullptr;
    // A kind's node carries no definition, and a second drag must not overwrite the scope and
    // result of one under way.
    if (definition == nullptr || !definition->IsStored() || m_dragging != 0)
        return;
    const QByteArray bytes = definition->Pack();
    COleDataSource source;
    source.CacheGlobalData(RegisterClipboardFormat(kDefinitionListFormat),
                           GlobalFromBytes(bytes.constData(), size_t(bytes.size())));
    // Both are set before DoDragDrop because the drop targets run inside that call:
    // AcceptsDropInto reads the scope and DropDefinition writes the result. The scope goes back to
    // 0 straight after, or every later drag would be turned away above.
    m_dragging = scope;
    m_dragMoved = false;
    source.DoDragDrop(DROPEFFECT_MOVE);
    m_dragging = 0;
    // The drop moved it: the item goes from this tree (the other one shows it now).
    if (m_dragMoved) {
        // Done here and not in DropDefinition, which still reads the definition this item holds.
        // `definition` must not be used after it.
        DeleteItem(scope, item);
        UpdateEnabling();
    }
}

bool CPSDefGrp::DropDefinition(int scope, const DrawDef& definition)
{
    if (FindName(scope, definition.name) != nullptr) {
        AfxMessageBoxFormat(IDS_DEFGRP_DROP_HAS_NAME, MB_OK | MB_ICONERROR, 0, definition.name);
        return false;
    }
    // What moves is the stored definition the page's own drag started from, never the dragged bytes.
    const int from = defGrpDragOther(scope);
    // The name links the dragged copy to its item in the source tree; when no item there has it,
    // nothing moves.
    const HTREEITEM source = FindName(from, definition.name);
    const auto* stored = source != nullptr ? reinterpret_cast<const DrawDef*>(Tree(from).GetItemData(source)) : nullptr;
    m_dragMoved = stored != nullptr && Transfer(scope, *stored);
    return m_dragMoved;
}
