#include "ProcMethWizard.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>
#include <review/ReviewDoc.h>

ProcMethWizardFinishPage::ProcMethWizardFinishPage() : MPropertyPage(IDD_PROC_METH_WIZARD_FINISH) {}

BOOL ProcMethWizardFinishPage::OnSetActive()
{
    if (auto* wizard = dynamic_cast<ProcMethWizard*>(GetSheet())) {
        wizard->SetWizardButtons(PSWIZB_FINISH);
        if (wizard->m_pMethod != nullptr)
            SetDlgItemText(IDC_PROC_METH_WIZARD_READY,
                           Resources::format(IDS_PROC_METH_WIZARD_READY, wizard->m_pMethod->GetName()));
    }
    return MPropertyPage::OnSetActive();
}

ProcMethWizard::ProcMethWizard(ProcMeth* method, ReviewDoc* doc, bool keepCalibration, bool series,
                               bool lightScatteringOnly)
    : MPropertySheet(Resources::string(IDS_PROC_METH_WIZARD_TITLE), nullptr), m_pMethod(method), m_pDoc(doc),
      m_bKeepCalibration(keepCalibration), m_bSeries(series), m_bLightScatteringOnly(lightScatteringOnly),
      m_bEditing(method != nullptr && !ModelDb::IsNull(method->GetId()))
{
}

ProcMethWizard::~ProcMethWizard() = default;

bool ProcMethWizard::CanRunOn(ReviewDoc* doc)
{
    const RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    const ChromDB* chrom = nullptr;
    if (entry != nullptr)
        chrom = entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom;
    kw::res::StringId refusal = IDS_WIZARD_NO_CHROMATOGRAM;
    if (chrom != nullptr) {
        const auto* channel = dynamic_cast<const Chrom2D*>(chrom);
        if (dynamic_cast<const Chrom3DMS*>(chrom) != nullptr)
            refusal = IDS_WIZARD_ONLY_MS;
        else if (dynamic_cast<const Chrom3D*>(chrom) != nullptr)
            refusal = IDS_WIZARD_ONLY_PDA;
        else if (channel == nullptr || channel->values.size() <= 1)
            refusal = IDS_WIZARD_TOO_FEW_POINTS;
        else
            return true;
    }
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

std::intptr_t ProcMethWizard::DoModal()
{
    AddPage(&m_finishPage);
    m_psh.dwFlags |= PSH_WIZARD;
    return MPropertySheet::DoModal();
}
