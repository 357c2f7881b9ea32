/*
 * Works out which calibration curve applies to the selected peak by going from the peak's name to
 * a method component and from there to a curve name. The name counts only if the current
 * calibration holds such a curve.
 */
#include "CalibPeakCurve.h"

#include "CalibWindowState.h"

#include <cmath>
#include <model/data/Calib.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

namespace calibwindow {

namespace {

const Component* calibPeakComponent(const ProcMethParams& params, const CString& name)
{
    for (const Component& c : params.components)
        if (!name.IsEmpty() && c.name == name)
            return &c;
    return nullptr;
}

} // namespace

bool CurveOfSelectedPeak(ReviewDoc& doc, PeakCurve& out)
{
    ProcMethParams params;
    // The null tests come first because Decode takes the method by reference; a result other than
    // 0 means no usable parameters.
    if (doc.m_pCalib == nullptr || IsGpc(doc) || doc.m_pProcMeth == nullptr ||
        ProcMethParams::Decode(*doc.m_pProcMeth, params) != 0)
        return false;
    const RvData* entry = doc.GetMainEntry(doc.m_pCurrentEntry, doc.m_entries);
    if (entry == nullptr || entry->m_pVial == nullptr || entry->m_bSampleType30 != 0 ||
        entry->m_pResult == nullptr || entry->m_nSelPeak < 0 ||
        entry->m_nSelPeak >= int(entry->m_pResult->peaks.size()))
        return false;
    const Peak& peak = entry->m_pResult->peaks[std::size_t(entry->m_nSelPeak)];
    // From here on `out` is overwritten even if the answer is false; the earlier exits leave it
    // untouched.
    out = PeakCurve();
    out.named = !peak.name.IsEmpty();
    out.peakName = peak.name;
    out.retentionTime = peak.retentionTime;
    if (out.named) {
        // A component without a reference leaves the curve name empty, which makes the answer
        // false.
        if (const Component* component = calibPeakComponent(params, peak.name))
            out.curveName = component->curveReferenceName;
    } else if (!std::isnan(peak.amount)) {
        // Unlike a named peak, the unknown component falls back on its own name when it refers to
        // no other curve.
        if (const Component* unknown = calibPeakComponent(params, params.calib.unknownComponent))
            out.curveName =
                unknown->curveReferenceName.IsEmpty() ? unknown->name : unknown->curveReferenceName;
    }
    return !out.curveName.IsEmpty() && doc.m_pCalib->Find(out.curveName) != nullptr;
}

} // namespace calibwindow
