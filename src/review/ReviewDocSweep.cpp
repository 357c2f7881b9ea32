/*
 * Fits a chromatogram onto the method's pattern reference by a shift and a scale, and turns times
 * on the reference into windows on the fitted chromatogram. Ensure makes the fit and keeps it in
 * the entry's result, a failed one included. Usable hands out a kept fit only when it has no
 * error, and ActivateRegion builds on it: it computes a window, writes it into the document and
 * then tells the views. Ensure therefore has to run first, as Usable and ActivateRegion make no
 * fit themselves.
 */
#include "ReviewSweep.h"

#include "ReviewDoc.h"

#include <model/data/Chrom2D.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMeth.h>
#include <model/data/VialDB.h>
#include <processing/ProcConvert.h>
#include <processing/core/PatternSweep.h>
#include <resources/Resources.h>
#include <resources/patternmatch_ids.h>

namespace reviewsweep {

namespace {

// Without a region end the pattern window is this share of the reference's span, centred on its time.
constexpr double kDefaultWindowShare = 0.1;

Chrom2D* sweepData(ChromDB* chrom)
{
    // A null chromatogram comes out as null here too. Refusing empty data lets referenceMiddle
    // subtract 1 from the sample count without wrapping round.
    auto* data = dynamic_cast<Chrom2D*>(chrom);
    return data != nullptr && !data->values.empty() ? data : nullptr;
}

// The row's chromatogram with its data: the row's own when it was read with its data, else the one an
// entry plots.
Chrom2D* loadedData(const ReviewDoc& doc, quint32 chromId)
{
    int index = -1;
    if (doc.m_rows2D.FindChromId(chromId, &index))
        if (Chrom2D* data = sweepData(doc.m_rows2D[index]->m_pChrom))
            return data;
    for (int i = 0; i < doc.m_entries.GetSize(); ++i) {
        ChromDB* chrom = doc.m_entries[i]->m_pChrom;
        if (chrom != nullptr && chrom->id == chromId)
            if (Chrom2D* data = sweepData(chrom))
                return data;
    }
    return nullptr;
}

double referenceMiddle(const Chrom2D& reference, double& span)
{
    // n samples cover n - 1 intervals: 101 samples 0.1 apart from time 2 span 10, with the middle
    // at 7.
    span = double(reference.values.size() - 1) * reference.sampleInterval;
    return reference.startTime + 0.5 * span;
}

} // namespace

FullChrom* FindReferenceRow(const ReviewDoc& doc)
{
    const ProcMeth* method = doc.m_pProcMeth;
    if (method == nullptr || method->patternReferenceSet == 0)
        return nullptr;
    for (int i = 0; i < doc.m_rows2D.GetSize(); ++i) {
        FullChrom* row = doc.m_rows2D[i];
        if (row->m_pVial == nullptr || row->m_pInjection == nullptr || row->m_pChrom == nullptr)
            continue;
        // The reference is known by name only, as vial label, injection number and channel:
        // "A1.2.UV" is injection 2 of vial A1 on channel UV. The comparison is exact and the first
        // matching row wins.
        CString name;
        name.Format("%s.%d.%s", row->m_pVial->label.GetString(), row->m_pInjection->number,
                    row->m_pChrom->channel.GetString());
        if (name == method->patternReference)
            return row;
    }
    return nullptr;
}

Chrom2D* Reference(const ReviewDoc& doc, const SweepTool& sweep)
{
    return loadedData(doc, sweep.referenceChromId);
}

const SweepTool* Usable(const ReviewDoc& doc)
{
    const RvData* entry = doc.m_pCurrentEntry;
    const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    if (result == nullptr || !result->sweepTool || result->sweepTool->error != 0)
        return nullptr;
    // The result keeps ownership; the pointer lasts only until the result's fit is replaced.
    return result->sweepTool.get();
}

// Example with a reference span of 20, scale 1.1 and shift 0.2: a region at 5 without an end gets
// width 2 and offset 1, so the window starts at 1.1 * 4 + 0.2 = 4.6, is 2.2 wide and has its time
// at 5.7. With an end at 8 it starts at 5.7 and is 3.3 wide.
Window PatternWindow(const ReviewDoc& doc, const SweepTool& sweep, int index)
{
    const Chrom2D* reference = Reference(doc, sweep);
    double span = 0.0;
    // Without loaded reference data the span stays 0, and a region without an end gets a window of
    // no width.
    double time = reference != nullptr ? referenceMiddle(*reference, span) : 0.0;
    double width = kDefaultWindowShare * span, offset = 0.5 * width;
    const ProcMeth* method = doc.m_pProcMeth;
    if (method != nullptr && index >= 0 && index < int(method->patternRegions.size())) {
        const PatMatchRegion& region = method->patternRegions[std::size_t(index)];
        time = region.time;
        // An end at or before the region's time counts as no end.
        if (region.second != PatMatchRegion::kUnset && region.second > region.time) {
            width = region.second - region.time;
            offset = 0.0;
        }
    }
    return {sweep.scale * (time - offset) + sweep.shift, width * sweep.scale, sweep.scale * time + sweep.shift};
}

bool ActivateRegion(ReviewDoc& doc, int index, Window* window)
{
    const SweepTool* sweep = Usable(doc);
    if (sweep == nullptr || index < 0 || index >= int(sweep->times.size()))
        return false;
    const Window w = PatternWindow(doc, *sweep, index);
    // FollowRegion takes no arguments, so the window must be in the document before the views are
    // called.
    doc.m_patternRegionStart = w.start;
    doc.m_patternRegionWidth = w.width;
    if (window != nullptr)
        *window = w;
    POSITION pos = doc.GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* follower = dynamic_cast<RegionFollower*>(doc.GetNextView(pos)))
            follower->FollowRegion();
    return true;
}

// A return of 0 means nothing to report, not that a fit exists: an entry without a result gives 0
// as well. A kept failure is reported again from its stored message without a new calculation.
int Ensure(ReviewDoc& doc, RvData* entry, CString* why)
{
    Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    if (result == nullptr)
        return 0;
    if (result->sweepTool) {
        if (result->sweepTool->error == 0)
            return 0;
        if (why != nullptr)
            *why = result->sweepMessage;
        return IDS_PATTERN_SWEEP_FAILED;
    }
    const ProcMeth* method = doc.m_pProcMeth;
    if (method == nullptr || method->patternReferenceSet == 0) {
        if (why != nullptr)
            *why = Resources::string(IDS_PATTERN_NO_REFERENCE);
        return IDS_PATTERN_NO_REFERENCE;
    }
    FullChrom* row = FindReferenceRow(doc);
    Chrom2D* reference = row != nullptr && row->m_pChrom != nullptr ? loadedData(doc, row->m_pChrom->id) : nullptr;
    Chrom2D* chrom = sweepData(entry->m_pChrom);
    kw::proc::Trace referenceTrace, chromTrace;
    // Nothing is stored on this path, so a later call tries again once the data are loaded.
    if (reference == nullptr || chrom == nullptr || ProcConvert::ToTrace(*reference, referenceTrace) != 0 ||
        ProcConvert::ToTrace(*chrom, chromTrace) != 0) {
        if (why != nullptr)
            *why = Resources::format(IDS_PATTERN_REFERENCE_NOT_LOADED, method->patternReference.GetString());
        return IDS_PATTERN_REFERENCE_NOT_LOADED;
    }

    std::vector<double> marked;
    for (const PatMatchRegion& region : method->patternRegions)
        marked.push_back(region.time);
    kw::proc::SweepFit fit;
    const kw::proc::Status status = kw::proc::calcSweep(referenceTrace, chromTrace, marked, {}, fit);
    auto sweep = std::make_unique<SweepTool>();
    sweep->referenceChromId = reference->id;
    sweep->error = int(status);
    if (status == kw::proc::Status::Ok) {
        sweep->shift = fit.shift;
        sweep->scale = fit.scale;
        sweep->times = fit.times;
    }
    // The reference id is noted even when the fit failed; shift and scale then keep the values a
    // new SweepTool starts with. These copies must come before the move, which leaves `sweep`
    // empty.
    result->patternRefChromId = reference->id;
    result->sweepShift = sweep->shift;
    result->sweepScale = sweep->scale;
    result->sweepTool = std::move(sweep);
    if (status == kw::proc::Status::Ok) {
        result->sweepMessage.Empty();
        return 0;
    }
    result->sweepMessage =
        Resources::format(IDS_PATTERN_SWEEP_FAILED, method->patternReference.GetString(), int(status));
    if (why != nullptr)
        *why = result->sweepMessage;
    return IDS_PATTERN_SWEEP_FAILED;
}

} // namespace reviewsweep
