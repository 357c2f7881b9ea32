/*
 * Draws one molecule structure in a 2D plot view and keeps it in step with the review document.
 * Document hints lead to showPeak, which asks hitstructure::Find for the current entry's structure
 * and hands the result, or null, to the drawable. The look is the document's structure definition.
 * The properties sheet works on a clone of it, and takeLook copies previewed or final values into
 * the live definition.
 */
#include "CStructPlotView.h"

#include "HitStructure.h"
#include "PlotLegendPrint.h"

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <resources/common_ids.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/MPreviewSheet.h>
#include <views/StructDrawable.h>

IMPLEMENT_DYNCREATE(CStructPlotView, PlotView2D)

BEGIN_MESSAGE_MAP(CStructPlotView, PlotView2D)
ON_WM_CREATE()
ON_COMMAND(ID_FILE_PRINT, &CStructPlotView::OnPrintCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CStructPlotView::OnUpdateNotBusy)
ON_COMMAND(PlotView2D::ID_PLOT_PROPERTIES, &CStructPlotView::OnPropertiesCommand)
ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_PROPERTIES, &CStructPlotView::OnUpdateNotBusy)
ON_COMMAND(ID_STRUCTURE_PROPERTIES, &CStructPlotView::OnPropertiesCommand)
ON_UPDATE_COMMAND_UI(ID_STRUCTURE_PROPERTIES, &CStructPlotView::OnUpdateNotBusy)
ON_MESSAGE(MPreviewSheet::kPreviewDefinition, &CStructPlotView::OnPreviewDefinition)
END_MESSAGE_MAP()

CStructPlotView::CStructPlotView() = default;
CStructPlotView::~CStructPlotView() = default;

int CStructPlotView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The drawable is in place before the base class creates the window, so GetStructDrawable has
    // a StructDrawable to return once the view starts to update.
    SetDrawable(std::make_unique<StructDrawable>());
    return PlotView2D::OnCreate(lpcs);
}

ReviewDoc* CStructPlotView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

StructDrawable* CStructPlotView::GetStructDrawable() const
{
    return dynamic_cast<StructDrawable*>(GetDrawable());
}

// Passes the document's own definition object as a plain pointer. Without a document or a
// definition the view keeps the one it has.
void CStructPlotView::takeDefinition()
{
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_pStructDef != nullptr)
        SetDrawDef(doc->m_pStructDef.get(), 0);
}

void CStructPlotView::OnInitialUpdate()
{
    takeDefinition();
    PlotView2D::OnInitialUpdate();
    showPeak();
}

void CStructPlotView::showPeak()
{
    StructDrawable* drawable = GetStructDrawable();
    ReviewDoc* doc = document();
    if (drawable == nullptr || doc == nullptr)
        return;
    RvData* entry = doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries);
    hitstructure::Found found;
    // Null is passed when the entry is gone or has no structure, so that the structure of an
    // earlier peak does not stay on show.
    if (entry != nullptr && hitstructure::Find(*doc, *entry, found))
        drawable->DisplayStructure(&found.structure, found.compound);
    else
        drawable->DisplayStructure(nullptr);
    Redraw();
}

void CStructPlotView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    // The first five hints can change which compound identifies the peak, so they repeat the
    // lookup. Newly read definitions change only the look. Other hints are ignored without a
    // redraw.
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kSelectedPeak:
    case reviewhint::kCurrentEntry:
    case reviewhint::kCurrentHit:
    case reviewhint::kLibraryMatches:
        showPeak();
        return;
    case reviewhint::kDefinitionsRead:
        takeDefinition();
        Redraw();
        return;
    default:
        return;
    }
}

void CStructPlotView::takeLook(const DrawDef2D& look)
{
    DrawDef2D* def = GetDrawDef();
    if (def == nullptr)
        return;
    // The values are copied into the existing object instead of replacing it, so whoever holds a
    // pointer to the definition, such as the document, sees the new look as well.
    static_cast<DrawDef2D&>(*def) = look;
    SetDrawDef(def, 1);
    showPeak();
}

bool CStructPlotView::EditStructProperties()
{
    DrawDef2D* def = GetDrawDef();
    if (def == nullptr)
        return false;
    // Two clones are needed: the sheet changes the first, while the second keeps the look for
    // Cancel, because each preview overwrites the live definition.
    const std::unique_ptr<DrawDef2D> copy = def->Clone();
    m_lookBefore = def->Clone();
    m_editedDef = def;
    MPreviewSheet sheet(IDS_STRUCTURE_PROPERTIES, this, *copy, MPreviewSheet::PreviewScreen);
    // A structure has no scales to set.
    sheet.RemovePagesOfClass<PlotPropertiesScalePage>();
    sheet.PreviewOn(this);
    // The index is -1 until a sheet has been closed, and it must still lie within the pages left
    // after the removal above.
    if (m_lastPropertyPage >= 0 && m_lastPropertyPage < sheet.GetPageCount())
        sheet.SetActivePage(m_lastPropertyPage);
    const bool taken = sheet.DoModal() == IDOK;
    m_lastPropertyPage = sheet.GetActiveIndex();
    // Cleared before the final look is taken, so a preview message that arrives later is ignored
    // by OnPreviewDefinition.
    m_editedDef = nullptr;
    // Cancel takes back what the preview showed.
    takeLook(taken ? *copy : *m_lookBefore);
    m_lookBefore.reset();
    return taken;
}

LRESULT CStructPlotView::OnPreviewDefinition(WPARAM, LPARAM lParam)
{
    const auto* look = reinterpret_cast<const DrawDef2D*>(lParam);
    if (look != nullptr && m_editedDef != nullptr)
        takeLook(*look);
    return 0;
}

void CStructPlotView::OnPropertiesCommand()
{
    if (ReviewDoc* doc = document(); doc == nullptr || doc->m_bBusy == 0)
        EditStructProperties();
}

void CStructPlotView::BuildPopupMenu(CMenu& menu)
{
    CMenu resource;
    const CMenu* items = resource.LoadMenu(IDR_STRUCTURE_POPUP) ? resource.GetSubMenu(0) : nullptr;
    if (items == nullptr)
        return;
    for (UINT i = 0; i < items->GetMenuItemCount(); ++i) {
        // An id of 0 marks a separator; the other items are copied with their text.
        const UINT id = items->GetMenuItemID(int(i));
        if (id == 0)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING, id, items->GetMenuString(i, MF_BYPOSITION));
    }
}

void CStructPlotView::OnLButtonDblClk(UINT, CPoint)
{
    SetFocus();
    // Sent as a command, not called directly, so the busy check in OnPropertiesCommand also holds
    // for a double click.
    SendMessage(WM_COMMAND, ID_STRUCTURE_PROPERTIES);
}

void CStructPlotView::OnPrintCommand()
{
    PrintPlot();
}

void CStructPlotView::OnUpdateNotBusy(CCmdUI* ui)
{
    ReviewDoc* doc = document();
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}

void CStructPlotView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    m_legend.clear();
    ReviewDoc* doc = document();
    RvData* entry = doc != nullptr ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : nullptr;
    CString line;
    // Without an entry or a legend line the list stays empty, and the page carries only the
    // structure.
    if (entry != nullptr && SelectedPeakLegendLine(*doc, *entry, GetDrawDef(), line))
        m_legend.push_back(line);
    PlotView2D::OnBeginPrinting(dc, info);
}

// The legend's line at the top of the page, the structure below it.
void CStructPlotView::OnPrint(CDC* dc, CPrintInfo* info)
{
    PrintInto(dc, PrintLegendLines(dc, info->m_rectDraw, GetDrawDef(), m_legend));
}

void CStructPlotView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    m_legend.clear();
    PlotView2D::OnEndPrinting(dc, info);
}
