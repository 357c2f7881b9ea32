// The GPC commands of review: the current injection processed for a combination of concentration
// detector, viscometer and light-scattering detector (23148, 23061, 23062, 23063, 23149), and the
// light-scattering calibration wizard opened on the injection once it is prepared the same way (22900).
// The project's options switch them on: 3 plain GPC, 4 viscometry, 11 light scattering.
#include "ReviewDoc.h"

#include <base/data/ProjectContext.h>
#include <dialogs/LSCalibWizard.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/VialDB.h>

namespace {

// The command handlers reduce each menu choice to three flags (gpc, viscometry, lightScattering)
// and pass them through runGpcCommand to ProcessGpcDetectorSet, which does the work on the current
// entry. The matching update handlers enable the commands through canProcessGpc, so what is loaded
// and which project options are on decide what can be chosen. The wizard handler calls
// ProcessGpcDetectorSet directly with its last argument true and opens the dialog only after that
// call has returned true.
constexpr int kGpcProjectOption = 3;
constexpr int kViscometryOption = 4;
constexpr int kLightScatteringOption = 11;

// Without a current project context the answer is false, so the commands that depend on an option
// stay disabled.
bool gpcProjectHas(int option)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(option);
}

} // namespace

// All the listed options must be on: {4, 11} fails when only 11 is set. Loaded chromatograms count
// only when chromatogramsToo is true, which plain GPC alone passes.
bool ReviewDoc::canProcessGpc(std::initializer_list<int> options, bool chromatogramsToo) const
{
    if (m_bBusy != 0 || m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChromDB == nullptr)
        return false;
    for (int option : options)
        if (!gpcProjectHas(option))
            return false;
    return m_eLoadedClass == kLoadedInjections || m_eLoadedClass == kLoadedSampleSets ||
           (chromatogramsToo && m_eLoadedClass == kLoadedChroms);
}

// Only the busy flag is tested here, because ProcessGpcDetectorSet checks the entry, its result,
// its vial and the methods itself. The name it hands back is of use to the wizard alone and is
// dropped.
void ReviewDoc::runGpcCommand(bool gpc, bool viscometry, bool lightScattering)
{
    if (m_bBusy != 0)
        return;
    CString instrumentMethodName;
    ProcessGpcDetectorSet(gpc, viscometry, lightScattering, instrumentMethodName, false);
}

void ReviewDoc::OnProcessGpc()
{
    runGpcCommand(true, false, false);
}

void ReviewDoc::OnProcessGpcViscometry()
{
    runGpcCommand(true, true, false);
}

void ReviewDoc::OnProcessGpcLightScattering()
{
    runGpcCommand(true, false, true);
}

void ReviewDoc::OnProcessGpcViscometryLightScattering()
{
    runGpcCommand(true, true, true);
}

void ReviewDoc::OnProcessLightScattering()
{
    runGpcCommand(false, false, true);
}

void ReviewDoc::OnUpdateProcessGpc(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(canProcessGpc({kGpcProjectOption}, true));
}

void ReviewDoc::OnUpdateProcessGpcViscometry(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(canProcessGpc({kViscometryOption}, false));
}

void ReviewDoc::OnUpdateProcessGpcLightScattering(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(canProcessGpc({kLightScatteringOption, kGpcProjectOption}, false));
}

void ReviewDoc::OnUpdateProcessGpcViscometryLightScattering(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(canProcessGpc({kViscometryOption, kLightScatteringOption}, false));
}

void ReviewDoc::OnUpdateProcessLightScattering(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(canProcessGpc({kLightScatteringOption}, false));
}

void ReviewDoc::OnLSCalibrationWizard()
{
    RvData* entry = m_pCurrentEntry;
    if (m_bBusy != 0 || !gpcProjectHas(kLightScatteringOption) || entry == nullptr)
        return;
    ChromDB* chrom = entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom;
    const CString system = systemNameOf(chrom);
    const CString solvent = entry->m_pVial != nullptr ? entry->m_pVial->solvent : CString();
    const quint32 instMethId = chrom != nullptr ? chrom->instMethId : GetNULL_IDENT();
    // Viscometry is requested only when the instrument method has a viscometer setup and the
    // project has option 4. The flag stays false when the fetched method is not an InstMeth or
    // nothing was fetched.
    bool viscometry = false;
    const std::unique_ptr<Method> fetched = Method::FetchPoly(instMethId);
    if (const auto* method = dynamic_cast<const InstMeth*>(fetched.get()))
        for (const InstSetup& setup : method->setups)
            viscometry = viscometry || (InstSetupGPCV::From(setup) && gpcProjectHas(kViscometryOption));
    // Preparing the detector set may make a new method and method set, which rebuilds the entries: what
    // the wizard needs of the injection is taken before.
    const quint32 injectionId = chrom != nullptr ? chrom->injId : GetNULL_IDENT();
    // This starting name is replaced by the instrument method name of the method set before
    // ProcessGpcDetectorSet returns true.
    CString instrumentMethodName = Method::NameFromID(instMethId);
    if (!ProcessGpcDetectorSet(gpcProjectHas(kGpcProjectOption), viscometry, true, instrumentMethodName, true))
        return;
    // The method set is read from the member only now, since the call above may have put another
    // one there.
    LSCalibWizard wizard(this, m_pMethSet.get(), instrumentMethodName, solvent, system,
                         AfxGetApp() != nullptr ? AfxGetApp()->m_pMainWnd : nullptr, injectionId);
    wizard.DoModal();
}

void ReviewDoc::OnUpdateLSCalibrationWizard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && gpcProjectHas(kLightScatteringOption) && m_pCurrentEntry != nullptr);
}
