/*
 * Keeps the review's list of spectra and its spectrum markers in step. Spectra read from the
 * current data at a marker, and blends computed from shown spectra, enter through append and leave
 * through remove, while the views follow by hints. A marker and its spectrum point at each other
 * without owning, so whichever goes first must clear the other's pointer; remove and eraseMarker
 * do that. Views hear that something is hidden or deleted while it still exists. Loops that remove
 * or add work on a collected list of pointers, because the document's list changes under them.
 */
#include "SpectrumExtraction.h"

#include "BlendSpectraData.h"
#include "CSpecRevPlotView.h"
#include "SpectrumViewable.h"

#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom3D.h>
#include <model/data/MSSpectrum.h>
#include <model/data/UVSpectrum.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/PlotView2D.h>
#include <vector>

namespace {

// The null identity serves as a wildcard in the removal methods: it matches spectra of whatever
// source.
bool isNull(quint32 id)
{
    return id == GetNULL_IDENT();
}

// The shown spectra, before the list changes under the caller.
std::vector<Spectrum*> shownSpectra(const Spectra& list)
{
    std::vector<Spectrum*> out;
    for (const auto& spectrum : list)
        if (const SpectrumViewable* record = SpectrumViewable::Of(spectrum.get()); record && record->visible)
            out.push_back(spectrum.get());
    return out;
}

} // namespace

Chrom3D* SpectrumExtraction::CurrentData() const
{
    return m_doc.CurrentData3D();
}

// Shown time is data time plus this offset; 0 without data.
double SpectrumExtraction::entryOffset() const
{
    // The plots show the data shifted by their offset; a marker keeps the same shift.
    const Chrom3D* data = CurrentData();
    return data != nullptr ? data->timeOffset : 0.0;
}

void SpectrumExtraction::repaintMarkerPlots()
{
    // The contour and chromatogram plots draw the markers' lines over their own drawing.
    POSITION pos = m_doc.GetFirstViewPosition();
    // The spectra plot is left out, since refreshPlot takes care of it.
    while (pos != nullptr)
        if (auto* plot = dynamic_cast<PlotView2D*>(m_doc.GetNextView(pos)); plot && !dynamic_cast<CSpecRevPlotView*>(plot))
            plot->Invalidate(FALSE);
}

void SpectrumExtraction::refreshPlot()
{
    if (auto* plot = dynamic_cast<CSpecRevPlotView*>(m_doc.FindViewOfClass(RUNTIME_CLASS(CSpecRevPlotView))))
        plot->RefreshSpectra();
}

// Takes a time as the plots show it and makes a marker there, which becomes the current one. False
// when there is no data, a view objects or the time is outside the data; then no marker is made.
bool SpectrumExtraction::ExtractSpectrumAt(double shownTime, double visibleFrom, double visibleTo)
{
    Chrom3D* data = CurrentData();
    if (data == nullptr || data->SpectrumCount() == 0)
        return false;
    CWaitCursor wait;
    // Open table edits are committed before the method fields are checked, and a refusal of the
    // first skips the second.
    if (!m_doc.ViewsAgree(reviewhint::kCommitTableEdits) || !m_doc.ViewsAgree(reviewhint::kValidateMethodFields))
        return false;
    const double offset = entryOffset();
    // The limits are in shown time: data from 0 to 10 with an offset of 0.5 accepts 0.5 to 10.5.
    // The visible range must also overlap the data, so a plot zoomed to 11 to 12 is refused.
    const double first = data->startTime + offset, last = data->TimeLast() + offset;
    if (visibleTo < std::max(first, visibleFrom) || std::min(last, visibleTo) < visibleFrom ||
        shownTime < first || shownTime > last) {
        AfxMessageBox(Resources::format(IDS_TIME_OUTSIDE_DATA, first, last), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_doc.m_pCurrentSpectraMarker != nullptr)
        m_doc.m_pCurrentSpectraMarker->active = 0;
    // The marker stores data time: a press at 3.2 with an offset of 0.5 is kept as 2.7.
    auto marker = std::make_unique<SpectraMarker>(shownTime - offset, offset, &m_doc);
    // The plain pointer is taken before the move, because the document's list owns the marker from
    // then on.
    SpectraMarker* made = marker.get();
    m_doc.m_spectraMarkers.push_back(std::move(marker));
    m_doc.m_pCurrentSpectraMarker = made;
    // The views learn of the marker before its spectrum is extracted, so the spectrum's own hints
    // concern a marker they already know. The marker stays even if no spectrum can be read.
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraMarkerAdded, made);
    ExtractMarkerSpectrum(*made, true);
    repaintMarkerPlots();
    return true;
}

void SpectrumExtraction::ExtractMarkerSpectrum(SpectraMarker& marker, bool shown)
{
    const Chrom3D* data = CurrentData();
    if (data == nullptr)
        return;
    // The marker keeps its place in the data; a new offset only moves where the plots show it.
    marker.offset = entryOffset();
    std::unique_ptr<Spectrum> spectrum;
    if (data->dataType == ChromDB::kMS)
        spectrum = MSSpectrum::Extract(*data, marker.time, marker.offset);
    else
        spectrum = UVSpectrum::Extract(*data, marker.time, marker.offset);
    if (spectrum == nullptr)
        return;
    // The review holds spectra of one type at a time: extracting a mass spectrum drops the UV
    // spectra, library hits included, and the other way round.
    removeOtherType(spectrum->GetType());
    SpectrumViewable& record = SpectrumViewable::Attach(&m_doc, *spectrum);
    record.SetKind(SpectrumViewable::kAtMarker);
    record.visible = shown ? 1 : 0;
    record.ownerMarker = &marker;
    // The links are set before append hands over the ownership, since append notifies views that
    // may look at the marker.
    marker.spectrum = spectrum.get();
    marker.shown = record.visible;
    // -1 means no colour yet. The marker takes the pen of its first spectrum and keeps that colour
    // when it is extracted again.
    if (marker.colourIndex == -1)
        marker.colourIndex = marker.selectedColourIndex = record.pen;
    append(std::move(spectrum));
}

// Answers whether the spectrum was really drawn, which RemoveAllMarkerSpectra stores as the
// marker's shown flag. The marker itself stays.
bool SpectrumExtraction::RemoveMarkerSpectrum(SpectraMarker& marker, quint32 identity)
{
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    SpectrumViewable* record = SpectrumViewable::Of(marker.spectrum);
    if (record == nullptr || (!isNull(identity) && identity != record->sourceId))
        return false;
    // Read before the removal, because the record goes with its spectrum.
    const bool wasShown = record->visible != 0 && record->plotObject != nullptr;
    remove(marker.spectrum);
    marker.spectrum = nullptr;
    return wasShown;
}

void SpectrumExtraction::ExtractAllMarkerSpectra()
{
    CWaitCursor wait;
    // Each marker brings its spectrum back shown or hidden according to the flag left by
    // RemoveAllMarkerSpectra or by the last extraction.
    for (const auto& marker : m_doc.m_spectraMarkers)
        ExtractMarkerSpectrum(*marker, marker->shown != 0);
}

void SpectrumExtraction::RemoveAllMarkerSpectra(quint32 identity)
{
    CWaitCursor wait;
    for (const auto& marker : m_doc.m_spectraMarkers)
        marker->shown = RemoveMarkerSpectrum(*marker, identity) ? 1 : 0;
}

// A spectrum goes when its kind fits and, where given, its source identity and sample name fit
// too; a null identity or name does not restrict.
void SpectrumExtraction::RemoveSpectraOfKind(int kind, quint32 identity, const CString* name)
{
    CWaitCursor wait;
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    std::vector<Spectrum*> going;
    for (const auto& spectrum : m_doc.m_spectra) {
        SpectrumViewable* record = SpectrumViewable::Of(spectrum.get());
        if (record == nullptr)
            continue;
        // Library spectra lose their changed label whether or not they are among those removed.
        if (record->kind == SpectrumViewable::kLibrary)
            record->ResetLabel();
        if (record->kind == kind && (isNull(identity) || identity == record->sourceId) &&
            (name == nullptr || *name == record->sampleName))
            going.push_back(spectrum.get());
    }
    for (Spectrum* spectrum : going)
        remove(spectrum);
}

void SpectrumExtraction::ShowAll()
{
    for (const auto& spectrum : m_doc.m_spectra)
        if (SpectrumViewable* record = SpectrumViewable::Of(spectrum.get()); record && !record->visible)
            show(*spectrum);
    refreshPlot();
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
}

void SpectrumExtraction::HideAll()
{
    // Spectra marked visible but without a plot object are passed over and keep their flag.
    for (const auto& spectrum : m_doc.m_spectra)
        if (SpectrumViewable* record = SpectrumViewable::Of(spectrum.get());
            record && record->visible && record->plotObject != nullptr)
            hide(*spectrum);
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
}

// Library spectra stay in the review; the rest go, and so do all markers.
void SpectrumExtraction::RemoveAll()
{
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    std::vector<Spectrum*> going;
    for (const auto& spectrum : m_doc.m_spectra)
        if (const SpectrumViewable* record = SpectrumViewable::Of(spectrum.get());
            record == nullptr || record->kind != SpectrumViewable::kLibrary)
            going.push_back(spectrum.get());
    for (Spectrum* spectrum : going)
        remove(spectrum);
    // eraseMarker takes the marker out of the list, so the loop shrinks it from the back until it
    // is empty.
    while (!m_doc.m_spectraMarkers.empty())
        eraseMarker(m_doc.m_spectraMarkers.back().get());
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    repaintMarkerPlots();
}

void SpectrumExtraction::RemoveCurrentMarker()
{
    SpectraMarker* marker = m_doc.m_pCurrentSpectraMarker;
    if (marker == nullptr)
        return;
    // The spectrum goes before the marker, while the marker's pointer to it can still be followed.
    RemoveMarkerSpectrum(*marker, GetNULL_IDENT());
    eraseMarker(marker);
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    refreshPlot();
    repaintMarkerPlots();
}

void SpectrumExtraction::SetShown(Spectrum& spectrum, bool shown)
{
    const SpectrumViewable* record = SpectrumViewable::Of(&spectrum);
    if (record == nullptr || (record->visible != 0) == shown)
        return;
    if (shown)
        show(spectrum);
    else
        hide(spectrum);
    refreshPlot();
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
}

void SpectrumExtraction::Delete(Spectrum* spectrum)
{
    const SpectrumViewable* record = SpectrumViewable::Of(spectrum);
    if (record == nullptr)
        return;
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    // The owner must be read before remove, which destroys the spectrum with its record. A
    // spectrum taken at a marker takes that marker along.
    SpectraMarker* marker = record->ownerMarker;
    remove(spectrum);
    if (marker != nullptr)
        eraseMarker(marker);
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    refreshPlot();
    repaintMarkerPlots();
}

// Order matters: views get the hint while the marker is alive, then the spectrum's back pointer
// and the current marker are cleared, and only then does the erase destroy it. Otherwise those two
// pointers would dangle.
void SpectrumExtraction::eraseMarker(SpectraMarker* marker)
{
    m_doc.UpdateAllViews(nullptr, reviewhint::kMarkerDeleting, marker);
    if (SpectrumViewable* record = SpectrumViewable::Of(marker->spectrum))
        record->ownerMarker = nullptr;
    if (m_doc.m_pCurrentSpectraMarker == marker)
        m_doc.m_pCurrentSpectraMarker = nullptr;
    auto& markers = m_doc.m_spectraMarkers;
    markers.erase(std::remove_if(markers.begin(), markers.end(), [marker](const auto& m) { return m.get() == marker; }),
                  markers.end());
}

// The spectrum is in the list before the views hear of it, and only a visible one is also
// announced as shown and drawn.
void SpectrumExtraction::append(std::unique_ptr<Spectrum> spectrum)
{
    Spectrum* added = spectrum.get();
    m_doc.m_spectra.push_back(std::move(spectrum));
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    if (const SpectrumViewable* record = SpectrumViewable::Of(added); record && record->visible) {
        m_doc.UpdateAllViews(nullptr, reviewhint::kSpectrumShown, added);
        refreshPlot();
    }
}

void SpectrumExtraction::show(Spectrum& spectrum)
{
    SpectrumViewable::Of(&spectrum)->visible = 1;
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectrumShown, &spectrum);
}

// The hint is sent before the flag changes, and only when there is something drawn. The record
// must exist; callers check that. Refreshing the plot is left to them as well.
void SpectrumExtraction::hide(Spectrum& spectrum)
{
    SpectrumViewable* record = SpectrumViewable::Of(&spectrum);
    if (record->plotObject != nullptr)
        m_doc.UpdateAllViews(nullptr, reviewhint::kSpectrumHidden, &spectrum);
    record->visible = 0;
}

// The one way out of the list. The drawn object is given up and the marker's pointer cleared while
// the spectrum still exists; at the end it is destroyed with the local pointer, unless it is a
// library spectrum.
void SpectrumExtraction::remove(Spectrum* spectrum)
{
    SpectrumViewable* record = SpectrumViewable::Of(spectrum);
    if (record != nullptr && record->plotObject != nullptr)
        m_doc.UpdateAllViews(nullptr, reviewhint::kSpectrumHidden, spectrum);
    if (record != nullptr && record->ownerMarker != nullptr)
        record->ownerMarker->spectrum = nullptr;
    std::unique_ptr<Spectrum> taken = m_doc.m_spectra.Take(spectrum);
    if (taken != nullptr && record != nullptr && record->kind == SpectrumViewable::kLibrary)
        (void)taken.release(); // its library keeps it
}

void SpectrumExtraction::removeOtherType(int type)
{
    std::vector<Spectrum*> going;
    for (const auto& spectrum : m_doc.m_spectra)
        if (spectrum->GetType() != type)
            going.push_back(spectrum.get());
    for (Spectrum* spectrum : going)
        remove(spectrum);
}

// Changes only the shown spectra. A negative switch, filter or order leaves that setting alone,
// and so does kNoTime for the threshold. A filter from 100 up means boxcar with the width above
// 100, so 107 is boxcar 7, while 7 is Savitzky-Golay 7.
void SpectrumExtraction::SetDisplayOptions(int switchA, int filter, int order, int switchB, double msThreshold)
{
    if (m_doc.m_bBusy != 0)
        return;
    m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    bool anyChanged = false;
    for (Spectrum* spectrum : shownSpectra(m_doc.m_spectra)) {
        SpectrumViewable& record = *SpectrumViewable::Of(spectrum);
        bool changed = false;
        if (switchA >= 0 && spectrum->switchA != switchA) {
            spectrum->switchA = switchA;
            changed = true;
        }
        if (auto* uv = dynamic_cast<UVSpectrum*>(spectrum)) {
            // The new settings are worked out in local copies and compared as a whole, so that a
            // spectrum whose settings end up the same is not recalculated.
            int width = uv->width, kind = uv->filterKind, derivative = uv->derivative, automatic = record.autoFilter;
            // Keeps width and kind consistent: width 0 always means no filter, so 100 ends as no
            // filter and not as a boxcar of width 0.
            const auto kindFollowsWidth = [&] {
                if (width == 0)
                    kind = Spectrum::kNoFilter;
                else if (kind == Spectrum::kNoFilter)
                    kind = Spectrum::kSavitzkyGolay;
            };
            if (filter >= 0) {
                automatic = 0;
                if (filter >= 100) {
                    kind = Spectrum::kBoxcar;
                    width = filter - 100;
                } else if (filter > 0) {
                    kind = Spectrum::kSavitzkyGolay;
                    width = filter;
                } else if (order < 0 && derivative != 0) {
                    // A derivative needs a smoothing window: the narrowest one stays.
                    width = Spectrum::kMinWidth;
                    automatic = 1;
                } else {
                    width = 0;
                }
                kindFollowsWidth();
            }
            // Runs after the filter step and may override it: filter 0 with order 2 first gives
            // width 0, then the narrowest width, marked automatic. Going back to order 0 drops a
            // window that was only automatic, but keeps one the user chose.
            if (order >= 0) {
                if (order == 0 && automatic != 0) {
                    automatic = 0;
                    width = 0;
                }
                derivative = order;
                if (width == 0 && order != 0) {
                    width = Spectrum::kMinWidth;
                    automatic = 1;
                }
                kindFollowsWidth();
            }
            const int b = switchB >= 0 ? switchB : uv->switchB;
            if (width != uv->width || kind != uv->filterKind || derivative != uv->derivative || b != uv->switchB ||
                automatic != record.autoFilter) {
                uv->width = width;
                uv->filterKind = kind;
                uv->derivative = derivative;
                uv->switchB = b;
                record.autoFilter = automatic;
                changed = true;
            }
        } else if (auto* ms = dynamic_cast<MSSpectrum*>(spectrum);
                   ms != nullptr && msThreshold != Spectrum::kNoTime && ms->threshold != msThreshold) {
            ms->threshold = msThreshold;
            changed = true;
        }
        if (!changed)
            continue;
        anyChanged = true;
        // The values are recalculated first; then the drawn object is given up and announced
        // again, so the plot picks up the new curve. The visible flag stays set throughout.
        spectrum->ReCalc();
        if (record.plotObject != nullptr)
            m_doc.UpdateAllViews(nullptr, reviewhint::kSpectrumHidden, spectrum);
        m_doc.UpdateAllViews(nullptr, reviewhint::kSpectrumShown, spectrum);
    }
    if (anyChanged) {
        m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
        refreshPlot();
    }
}

// Replaces each shown spectrum on the plot by a computed copy; the originals stay in the list,
// hidden. Returns how many copies were made.
int SpectrumExtraction::Blend(const BlendSpectraData& data)
{
    // Encodes a boxcar for SetDisplayOptions, width 7 becoming 107. A negative width passes
    // unchanged and so leaves the filter alone.
    const int filter = data.filterWidth >= 0 && data.filterType == Spectrum::kBoxcar ? data.filterWidth + 100
                                                                                       : data.filterWidth;
    // The options go first, so the clones made below start from spectra that already carry them.
    SetDisplayOptions(data.displayFlagA, filter, data.derivative, data.displayFlagD, data.msPercent);
    if (data.MakesNothing() || m_doc.m_spectra.empty())
        return 0;
    // The operand is an index into the whole list, hidden spectra included; outside it the operand
    // is null. The pointer is to the spectrum itself and stays good while copies are appended.
    const Spectrum* operand = data.operand >= 0 && data.operand < int(m_doc.m_spectra.size())
                                  ? m_doc.m_spectra[std::size_t(data.operand)].get()
                                  : nullptr;
    int made = 0;
    // The shown spectra are collected beforehand; the copies join the same list as visible and
    // would otherwise be blended in turn.
    for (Spectrum* spectrum : shownSpectra(m_doc.m_spectra)) {
        std::unique_ptr<Spectrum> copy = spectrum->Clone();
        switch (data.operation) {
        case BlendSpectraData::kScale:
            copy->Product(nullptr, data.factor1);
            break;
        case BlendSpectraData::kAdd:
            copy->Merge(operand, data.factor1, data.factor2);
            break;
        case BlendSpectraData::kSubtract:
            // Subtraction is a merge with the second factor negated: factors 1 and 0.5 add the
            // operand at -0.5.
            copy->Merge(operand, data.factor1, -data.factor2);
            break;
        case BlendSpectraData::kMultiply:
            // Both factors fold into one: 2 and 3 scale the product by 6, and in the division
            // below 6 and 3 scale the quotient by 2.
            copy->Product(operand, data.factor1 * data.factor2);
            break;
        case BlendSpectraData::kDivide:
            copy->Quotient(operand, data.factor1 / data.factor2);
            break;
        default:
            // An unknown operation discards the copy and leaves the original shown and uncounted.
            continue;
        }
        SpectrumViewable& record = SpectrumViewable::Attach(&m_doc, *copy);
        record.SetKind(SpectrumViewable::kBlend);
        record.visible = 1;
        hide(*spectrum);
        append(std::move(copy));
        ++made;
    }
    if (made > 0) {
        refreshPlot();
        m_doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    }
    return made;
}
