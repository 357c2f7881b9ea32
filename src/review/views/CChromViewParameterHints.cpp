// The integration bar asks the chromatogram for parameters: the width of the selected peak or of the
// narrowest clear peak in view, a threshold above the visible noise, and the smallest area and height that
// keep the selected peak. The engine says why when it has none; the person reads that here.
#include "CChromView.h"

#include <algorithm>
#include <base/data/FieldDef.h>
#include <base/data/SysPolicyBase.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/Chrom2D.h>
#include <model/data/Result.h>
#include <processing/Proc.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/ChromDrawable.h>

namespace {

// The pointer leads into the result's own peak array, so it holds only as long as that array is
// left alone. Null means no result or an index outside the array.
const Peak* selectedPeak(const RvData& entry)
{
    const Result* result = entry.m_pResult;
    if (result == nullptr || entry.m_nSelPeak < 0 || entry.m_nSelPeak >= int(result->peaks.size()))
        return nullptr;
    return &result->peaks[std::size_t(entry.m_nSelPeak)];
}

// A message that comes with a usable answer is not shown; only an unset answer with a reason
// interrupts the user.
void tellWhyNone(double answer, const QString& message)
{
    if (answer == FieldDef::kUnsetDouble && !message.isEmpty())
        AfxMessageBox(CString(message), MB_OK | MB_ICONINFORMATION);
}

} // namespace

// Gives the part of the chromatogram in view, in its own times without the display offset. With
// samples from 0.0 to 2.0, a world of 1.0 to 5.0 and an offset of 0.5, the window becomes 0.5 to
// 4.5 and is cut to 0.5 to 2.0. False means nothing of the chromatogram is in view.
bool CChromView::visibleTimes(const Chrom2D& chrom, double& from, double& to) const
{
    const double first = chrom.startTime;
    // The last sample lies one interval less than the count from the start: 5 values at 0.5 from
    // 0.0 end at 2.0. Raising the count to at least 1 keeps the unsigned subtraction from wrapping
    // on an empty chromatogram.
    const double last =
        chrom.startTime + chrom.sampleInterval * double(std::max<std::size_t>(chrom.values.size(), 1) - 1);
    const WorldRect& world = GetPlot()->GetWorld();
    const double offset = currentOffset();
    // A plot not yet laid out shows the whole chromatogram.
    from = world.left == FieldDef::kUnsetDouble || world.right <= world.left ? first : world.left - offset;
    to = world.left == FieldDef::kUnsetDouble || world.right <= world.left ? last : world.right - offset;
    from = std::max(from, first);
    to = std::min(to, last);
    return to > from;
}

// True means the hint was one of the four queries, not that a value was found. The answer is
// written into the query object the hint carries, and where nothing can be computed that object
// keeps what the asker put in it.
bool CChromView::answerParameterHint(uint32_t lHint, CObject* pHint)
{
    auto* width = reviewhint::kPeakWidthFromChrom.Read(lHint, pHint);
    auto* area = reviewhint::kMinAreaFromPeak.Read(lHint, pHint);
    auto* height = reviewhint::kMinHeightFromPeak.Read(lHint, pHint);
    auto* threshold = reviewhint::kThresholdFromChrom.Read(lHint, pHint);
    if (width == nullptr && area == nullptr && height == nullptr && threshold == nullptr)
        return false;
    const RvData* entry = review()->m_pCurrentEntry;
    if (entry == nullptr)
        return true;
    QString message;
    if (area != nullptr || height != nullptr) {
        if (const Peak* peak = selectedPeak(*entry)) {
            double& answer = area != nullptr ? area->value.value : height->value.value;
            answer = area != nullptr ? Proc::ComputeMinArea(*peak, message)
                                     : Proc::ComputeMinHeight(*peak, message);
            tellWhyNone(answer, message);
        }
        return true;
    }
    const auto* chrom = dynamic_cast<const Chrom2D*>(entry->m_pChromDB);
    if (chrom == nullptr || chrom->values.size() < 2)
        return true;
    double from = 0.0, to = 0.0;
    if (width != nullptr) {
        reviewhint::ParameterQuery& query = width->value;
        const Peak* peak = selectedPeak(*entry);
        // A selected peak is measured only for a classic query under the 3.0X policy; other width
        // queries use the visible range, even with a peak selected.
        if (query.classic && SysPolicyBase::Use30XStylePwAndThreshold() && peak != nullptr)
            query.value = Proc::ComputePeakWidth(*chrom, *peak, message);
        else if (visibleTimes(*chrom, from, to))
            query.value = Proc::ComputePeakWidth(*chrom, query.classic, from, to, message);
        tellWhyNone(query.value, message);
        return true;
    }
    if (!visibleTimes(*chrom, from, to))
        return true;
    // Width, area and height have returned by now, so the first test guarantees that threshold is
    // not null.
    reviewhint::ThresholdQuery& query = threshold->value;
    // The query points to either classic or tarnwick parameters, and the latter are used whenever
    // classic is null. The references reach into that set, so the computed threshold lands
    // directly in the asker's parameters.
    double& peakWidth = query.classic != nullptr ? query.classic->peakWidth : query.tarnwick->peakWidth;
    double& answer = query.classic != nullptr ? query.classic->threshold : query.tarnwick->threshold;
    answer = Proc::ComputeThreshold(*chrom, from, to, query.classic != nullptr, peakWidth, message);
    tellWhyNone(answer, message);
    return true;
}
