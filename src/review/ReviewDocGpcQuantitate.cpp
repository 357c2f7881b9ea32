// Quantitating an entry with a GPC method: its polymer is sliced along the method's curve into a
// distribution (ProcMethodSet::ProcessGpc). The plain-GPC command of a single loaded chromatogram, which
// cannot read the injection's other detectors, gives its entry this result in place of the peaks alone.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewStamp.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/VialDB.h>
#include <processing/InjectionSample.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>

void ReviewDoc::quantitateGpcEntry(RvData* entry)
{
    const auto* method = dynamic_cast<const ProcMethGPC*>(m_pProcMeth);
    auto* chrom = entry != nullptr ? dynamic_cast<Chrom2D*>(entry->m_pChromDB) : nullptr;
    if (method == nullptr || chrom == nullptr || entry->m_pResult == nullptr || entry->m_pVial == nullptr ||
        !m_pMethSet)
        return;
    CWaitCursor wait;
    ProcMethodSet run;
    int status = run.Initialize(ProcessedByCurrentUser(), Environment::ComputerName());
    SampleAmounts sample;
    InjectionSample::AmountsOf(*entry->m_pVial, chrom->injId, sample);
    std::unique_ptr<Result> made;
    // The calibration's curve, fitted to the narrow standards or typed, once it has coefficients.
    const CalCurve* curve = gpcCurve();
    if (curve != nullptr && curve->coefficients.empty())
        curve = nullptr;
    if (status == 0)
        status = run.ProcessGpc(*chrom, *method, *m_pMethSet, nullptr, sample, made, curve);
    if (status != 0) {
        wait.Restore();
        AfxMessageBox(Resources::format(IDS_QUANTITATE_FAILED, CString(ProcStatusText(status)), status),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The distribution takes the place of the entry's result, in its versions and result set.
    Result* old = entry->m_pResult;
    made->id = old->id;
    made->previousId = old->previousId;
    made->resultSetId = old->resultSetId;
    made->vialId = old->vialId;
    made->comments = old->comments;
    if (curve != nullptr)
        made->calibId = m_pCalib->id;
    made->RegisterChrom2D(entry->m_pChromDB);
    StampProcessedResult(*made);
    old->ClearFetchedChrom2D(false);
    if (entry->m_bResultBorrowed == 0)
        delete old;
    entry->m_pResult = made.release();
    entry->m_bResultBorrowed = 0;
    MarkEntryQuantitated(*entry);
    entry->m_nSelPeak = entry->m_nSel4 = entry->m_nSel5 = 0;
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
    if (!entry->m_pResult->peaks.empty())
        UpdateAllViews(nullptr, reviewhint::kSelectedPeak, &entry->m_nSelPeak);
}
