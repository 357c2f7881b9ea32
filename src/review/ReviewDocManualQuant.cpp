// Quantitation by naming a peak by hand: the user drags one of the LC method's components onto a peak of
// the current chromatogram, and the main entry is calibrated or quantitated with that peak as the
// component's.
#include "ReviewDoc.h"

#include <algorithm>
#include <model/data/VialDB.h>

void ReviewDoc::ManualQuant(const CString& component, double time)
{
    RvData* entry = m_pCurrentEntry;
    RvData* main = entry != nullptr ? GetMainEntry(entry, m_entries) : nullptr;
    if (component.IsEmpty() || main == nullptr || main->m_pResult == nullptr || main->m_pChromDB == nullptr ||
        m_pCalib == nullptr || !MayQuantitateByNaming() ||
        !CheckMethodFitsEntry(main->m_pResult, m_pProcMeth))
        return;
    // The peak whose span holds the time; past the list when none, which the engine refuses and says so.
    const Peaks& peaks = main->m_pResult->peaks;
    const auto holder = std::find_if(peaks.begin(), peaks.end(), [time](const Peak& p) {
        return p.startTime <= time && time <= p.endTime;
    });
    const int peak = int(holder - peaks.begin());
    // A result that says what it is decides; otherwise the vial does, and without one it is a standard.
    const int kind = main->m_pResult->kind;
    const bool standard = kind == Result::kStandard  ? true
                          : kind == Result::kUnknown ? false
                          : main->m_pVial == nullptr ? true
                                                     : VialDB::IsStandardType(main->m_pVial->sampleType);
    calibrateOrQuantitate(standard, component, peak);
}
