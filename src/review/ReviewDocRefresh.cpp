// Command 22568: the loaded chromatograms take the data acquisition has added since they were read, and
// the entries' plots show it. While acquisition goes on the same refresh runs unless the user zoomed in.
#include "AcquisitionState.h"
#include "ChromCurve.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <framework/core/CObject.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2D.h>
#include <views/GrChrom.h>

void ReviewDoc::OnRefreshAcquiredData()
{
    CWaitCursor wait;
    for (int i = 0; i < m_rows3D.GetSize(); ++i)
        if (ChromDB* chrom = m_rows3D[i]->m_pChrom)
            AcquisitionState::ReadMoreAcqData(*chrom);
    for (int i = 0; i < m_entries.GetSize(); ++i) {
        RvData* entry = m_entries[i];
        auto* chrom = dynamic_cast<Chrom2D*>(entry->m_pChromDB);
        if (chrom == nullptr)
            continue;
        AcquisitionState::ReadMoreAcqData(*chrom);
        const auto points = ChromCurve(*chrom);
        for (GrChrom* graphic : {entry->m_pGraphic, entry->m_pGraphic2})
            if (graphic != nullptr)
                graphic->Init(points);
    }
    UpdateAllViews(nullptr, reviewhint::kSmoothingProcessed);
}

void ReviewDoc::RefreshChromUnlessZoomed()
{
    const CRuntimeClass* chromView = CRuntimeClass::FromName("CChromView");
    if (chromView == nullptr || FindViewOfClass(chromView) == nullptr)
        return;
    if (ViewsAgree(reviewhint::kQueryRedrawUnlessZoomed))
        OnRefreshAcquiredData();
}

void ReviewDoc::OnUpdateRefreshAcquiredData(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0);
}
