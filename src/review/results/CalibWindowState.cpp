/*
 * Reads the review document's method, calibration and current curve for the calibration window's
 * views and refits that curve on request. It holds no state of its own.
 */
#include "CalibWindowState.h"

#include <base/data/ProjectContext.h>
#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>

namespace calibwindow {

bool IsGpc(const ReviewDoc& doc)
{
    return doc.m_pProcMeth != nullptr && doc.m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethGPC));
}

const ProcMethGPC* GpcMethod(const ReviewDoc& doc)
{
    return IsGpc(doc) ? static_cast<const ProcMethGPC*>(doc.m_pProcMeth) : nullptr;
}

CalCurve* CurrentCurve(const ReviewDoc& doc)
{
    if (doc.m_pCalib == nullptr || doc.m_pCurve == nullptr)
        return nullptr;
    // Only addresses are compared, so a pointer that belongs to no curve of this calibration is
    // rejected without being dereferenced.
    for (CalCurve& curve : doc.m_pCalib->curves)
        if (&curve == doc.m_pCurve)
            return doc.m_pCurve;
    return nullptr;
}

bool MayEditPoints()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(kPrivilegeEditPoints);
}

void RefitCurrentCurve(ReviewDoc& doc, CView* sender, bool notify)
{
    // The flag is up only during the recalculation, and the views are told last, when the new fit
    // is in place.
    doc.m_bCurveStale = 1;
    doc.RecalculateCalCurve(true);
    doc.m_bCurveStale = 0;
    if (notify)
        doc.UpdateAllViews(sender, reviewhint::kCurve, doc.m_pCurve);
}

} // namespace calibwindow
