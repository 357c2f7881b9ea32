#include "ResultCalibLink.h"

#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethLC.h>
#include <model/data/Result.h>
#include <model/data/ResultGPC.h>

void LinkResultToCalibration(Result& result, const Calib& calibration, const ProcMeth* method)
{
    result.calibId = calibration.id;
    if ((result.kind == Result::kStandard || result.kind == Result::kUnknown) &&
        result.IsKindOf(RUNTIME_CLASS(ResultGPC)) && method != nullptr &&
        method->IsKindOf(RUNTIME_CLASS(ProcMethGPC))) {
        // A GPC calibration has the one curve: a standard's peaks all take it, an unknown's peaks that
        // were given one take it again.
        const quint32 curveId = calibration.curves.empty() ? GetNULL_IDENT() : calibration.curves.front().id;
        for (Peak& peak : result.peaks)
            if (result.kind == Result::kStandard || !ModelDb::IsNull(peak.curveId))
                peak.curveId = curveId;
        return;
    }
    if (result.kind == Result::kStandard || (result.kind == Result::kUnknown && method != nullptr &&
                                             method->IsKindOf(RUNTIME_CLASS(ProcMethLC)))) {
        // A peak without a curve of its name keeps the curve it had.
        for (Peak& peak : result.peaks) {
            for (const CalCurve& curve : calibration.curves)
                if (!peak.name.IsEmpty() && curve.name == peak.name)
                    peak.curveId = curve.id;
        }
        return;
    }
    if (result.kind == Result::kUnknown)
        return;
    result.calibId = GetNULL_IDENT();
    for (Peak& peak : result.peaks)
        peak.curveId = GetNULL_IDENT();
}
