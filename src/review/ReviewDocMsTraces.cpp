// Loaded MS data show at once what a mass detector's user looks at first: the total-ion trace and the
// base-peak trace, each an entry whose channel is computed from the data's row.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>

namespace {

constexpr const char* kTotalIonName = "TIC";
constexpr const char* kBasePeakName = "BPI";

} // namespace

void ReviewDoc::announceMsTraces(Chrom3D* data)
{
    auto* scans = dynamic_cast<Chrom3DMS*>(data);
    if (scans == nullptr)
        return;
    for (const Chan2DDerived& definition :
         {scans->TotalIonDefinition(kTotalIonName), scans->BasePeakDefinition(kBasePeakName)}) {
        auto trace = std::make_unique<Chrom2DDerived>();
        trace->SetChromL3D(scans);
        if (trace->ReCompute(&definition) != 0)
            continue;
        Chrom2DDerived* announced = trace.release();
        m_nInsertAt = -1;
        UpdateAllViews(nullptr, reviewhint::kChromFetched, announced);
        // The chromatogram view's row owns it; without that view nobody would.
        if (!m_rows2D.FindChrom(announced))
            delete announced;
    }
}
