// The contour plot's context menu: a channel at the clicked wavelength or mass, a spectrum at the clicked
// time, and the completion of 3D data whose acquisition broke off.
#include "CContourView.h"
#include "ExtractFrame.h"

#include <base/data/ProjectContext.h>
#include <cstdlib>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/Chrom3D.h>
#include <model/data/ChromStatus.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/MDC.h>
#include <views/PlotDrawable2D.h>

namespace {

constexpr int kCompleteDataPrivilege = 127;

// Null data counts as not MS.
bool msData(const Chrom3D* data)
{
    return data != nullptr && data->dataType == ChromDB::kMS;
}

// Both states bring up the completion item, but completeData turns down data that is still being
// acquired and tells the user so.
bool broken(const Chrom3D& data)
{
    return data.status == ChromStatus::kBeingAcquired || data.status == ChromStatus::kBrokenOff;
}

} // namespace

// Builds the list without touching a menu. The checks at the top give an empty list, which
// ExecutePopupMenu takes as no menu; past them, the list holds at least the spectrum and channel
// items.
std::vector<CContourView::Item> CContourView::MenuItemsAt(double time, double y) const
{
    std::vector<Item> items;
    ReviewDoc* doc = review();
    if (doc == nullptr || doc->m_pCurrentEntry == nullptr || doc->m_bBusy != 0 || m_data == nullptr ||
        doc->m_eLoadedClass == ReviewDoc::kLoadedResults || doc->m_eLoadedClass == ReviewDoc::kLoadedResultSets)
        return items;
    const ProjectContext* context = ProjectContext::Current();
    if (broken(*m_data) && context != nullptr && context->UserHasPrivilege(kCompleteDataPrivilege))
        items.push_back({ID_CONTOUR_COMPLETE_DATA, Resources::string(IDS_CONTOUR_COMPLETE_DATA)});
    if (!msData(m_data)) {
        // The item for MS spectra makes sense only on a plot of other data while some loaded 3D
        // row holds MS data. The separator after it is added in the same branch, so it never
        // stands alone.
        bool msRows = false;
        for (int i = 0; i < doc->m_rows3D.GetSize(); ++i)
            msRows = msRows || (doc->m_rows3D[i]->m_pChrom != nullptr &&
                                doc->m_rows3D[i]->m_pChrom->dataType == ChromDB::kMS);
        if (msRows) {
            items.push_back(
                {ID_CONTOUR_MS_SPECTRA_AT_OFFSET, Resources::format(IDS_CONTOUR_MS_SPECTRA_AT_OFFSET, time)});
            items.push_back({0, CString()});
        }
    }
    items.push_back({ID_CONTOUR_EXTRACT_SPECTRUM, Resources::format(IDS_CONTOUR_EXTRACT_SPECTRUM, time)});
    CString value;
    // Masses show two decimals and wavelengths one: 254.06 reads 254.06 on an MS plot and 254.1 on
    // a PDA plot. RunMenuCommand must use the same formats.
    value.Format(msData(m_data) ? "%.2f" : "%.1f", y);
    items.push_back({ID_CONTOUR_EXTRACT_CHANNEL, Resources::string(IDS_CONTOUR_EXTRACT_CHANNEL) + value});
    return items;
}

int CContourView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    ReviewDoc* doc = review();
    // The other views are asked last, so they have to settle their open edits only when the
    // earlier conditions already allow a menu.
    if (doc == nullptr || busy() || doc->m_pCurrentEntry == nullptr ||
        !doc->ViewsAgree(reviewhint::kCommitTableEdits))
        return -1;
    CPoint point = screenPoint;
    ScreenToClient(&point);
    const PlotDrawable2D& plot = *GetDrawable();
    if (!plot.GetPlotArea().PtInRect(point))
        return -1;
    // Converts the client point to time and wavelength or mass from the plot area and the visible
    // range alone, without a device context. The values are fixed before the menu opens and serve
    // both the item texts and the command.
    const MDC mdc(nullptr, plot.GetPlotArea(), plot.GetWorld());
    const double time = mdc.LogicalToWorldX(point.x), y = mdc.LogicalToWorldY(point.y);
    const std::vector<Item> items = MenuItemsAt(time, y);
    if (items.empty())
        return -1;
    UINT at = 0;
    for (const Item& item : items) {
        // MS spectra at an offset time wait for their dialog: the item shows but cannot be chosen.
        const bool waits = item.command == ID_CONTOUR_MS_SPECTRA_AT_OFFSET;
        if (item.command == 0)
            menu.InsertMenu(at++, MF_BYPOSITION | MF_SEPARATOR);
        else
            menu.InsertMenu(at++, MF_BYPOSITION | MF_STRING | (waits ? MF_GRAYED : 0), item.command, item.text);
    }
    // Separates the items inserted from position 0 from those the menu already held.
    menu.InsertMenu(at, MF_BYPOSITION | MF_SEPARATOR);
    const int chosen = PlotView2D::ExecutePopupMenu(screenPoint, menu);
    // Commands from this list are carried out here and reported as -1, so the caller does not
    // handle them again; other choices are passed on. Separators are skipped because a result of 0
    // would match their command.
    for (const Item& item : items)
        if (item.command != 0 && chosen == int(item.command)) {
            RunMenuCommand(item.command, time, y);
            return -1; // carried out here
        }
    return chosen;
}

void CContourView::RunMenuCommand(unsigned command, double time, double y)
{
    ReviewDoc* doc = review();
    // Checked again because the document's state may have changed since the items were built.
    if (doc == nullptr || busy())
        return;
    if (command == ID_CONTOUR_EXTRACT_CHANNEL) {
        // The value as the item shows it: what the user chose is what the channel takes.
        CString text;
        // Rounds by way of the text: a click at 254.06 on a PDA plot extracts at 254.1, the value
        // the user read. The visible wavelength or mass range goes along as the last two
        // arguments.
        text.Format(msData(m_data) ? "%.2f" : "%.1f", y);
        const WorldRect& world = GetDrawable()->GetWorld();
        doc->ExtractChannelAt(std::atof(text.GetString()), world.bottom, world.top);
        // Run at once so that an entry that now qualifies for a marker gets one without waiting
        // for a hint.
        positionMarkers();
        Invalidate(FALSE);
    } else if (command == ID_CONTOUR_EXTRACT_SPECTRUM) {
        // The spectrum is taken at the unrounded time of the click, although the item shows it
        // formatted. Under a frame of another type the command does nothing.
        if (auto* frame = dynamic_cast<ExtractFrame*>(GetParentFrame()))
            frame->ExtractSpectrumAt(time);
    } else if (command == ID_CONTOUR_COMPLETE_DATA && doc->m_pCurrentEntry != nullptr) {
        completeData(*doc->m_pCurrentEntry);
    }
}

// Returns true only when the document reports 0 for the completion. Data of another type, data
// still being acquired, a refusal by the user and a failed completion all give false.
bool CContourView::completeData(RvData& entry)
{
    ReviewDoc* doc = review();
    auto* data = dynamic_cast<Chrom3D*>(entry.m_pChrom);
    if (doc == nullptr || data == nullptr)
        return false;
    if (data->status == ChromStatus::kBeingAcquired) {
        AfxMessageBox(Resources::format(IDS_COMPLETE_DATA_STILL_ACQUIRED, data->channel.GetString()),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The question names the channel and the last time in the data, and any answer but yes leaves
    // the data untouched.
    if (AfxMessageBox(Resources::format(IDS_COMPLETE_DATA_CONFIRM, data->channel.GetString(), data->TimeLast()),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    const int rc = doc->CompleteData(*data);
    if (rc == 0) {
        Redraw();
        return true;
    }
    return false;
}
