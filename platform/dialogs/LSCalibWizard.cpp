/*
 * Holds the state that the wizard's pages share and does the work behind their buttons. The pages
 * write the user's entries into standard, Compute turns them and the injection's data into
 * m_calibration, and Store saves that result with the detector, solvent and system set in the
 * constructor. Compute must therefore have succeeded before Store is called.
 */
#include "LSCalibWizard.h"

#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <processing/GpcInjectionInputs.h>
#include <processing/ProcStatus.h>
#include <resources/Resources.h>
#include <resources/reviewgpc_ids.h>

namespace {

constexpr double kMgPerG = 1000.0;

// The light-scattering setup of the instrument method of that name, or none.
std::optional<InstSetupLS> lightScatteringSetup(const CString& instMethName)
{
    const std::unique_ptr<Method> fetched = Method::FetchPoly(instMethName, Method::kInstrumentMethod);
    if (const auto* method = dynamic_cast<const InstMeth*>(fetched.get()))
        for (const InstSetup& setup : method->setups)
            if (std::optional<InstSetupLS> ls = InstSetupLS::From(setup))
                return ls;
    return std::nullopt;
}

} // namespace

LSCalibWizard::LSCalibWizard(CDocument*, const MethSet* methSet, const CString& instMethName,
                             const CString& solvent, const CString& system, CWnd* parent, quint32 injectionId)
    : MPropertySheet(Resources::string(IDS_LSCW_TITLE), parent), m_methSet(methSet), m_instMethName(instMethName),
      m_injectionId(injectionId)
{
    m_calibration.solvent = solvent;
    m_calibration.system = system;
    // Without a light-scattering setup the detector name stays empty. Compute looks the setup up
    // again and returns PROC_NO_DATA if there is none.
    if (std::optional<InstSetupLS> setup = lightScatteringSetup(instMethName))
        m_calibration.detector = setup->detectorName;
}

std::intptr_t LSCalibWizard::DoModal()
{
    AddPage(&m_standardPage);
    AddPage(&m_windowPage);
    AddPage(&m_resultPage);
    // The flag must be set before the base call creates the sheet, or it would open as tabbed
    // pages.
    m_psh.dwFlags |= PSH_WIZARD;
    return MPropertySheet::DoModal();
}

int LSCalibWizard::Compute()
{
    const std::optional<InstSetupLS> setup = lightScatteringSetup(m_instMethName);
    const GpcChannelSet* channelSet = nullptr;
    if (m_methSet != nullptr)
        for (const GpcChannelSet& set : m_methSet->gpcChannelSets)
            if (set.HasLightScattering()) {
                // The first channel set with light scattering is used; later ones are not looked
                // at.
                channelSet = &set;
                break;
            }
    if (!setup || channelSet == nullptr)
        return PROC_NO_DATA;
    GpcInjectionInputs gathered;
    if (const int rc = gathered.Gather(m_injectionId, *m_methSet, *channelSet, setup->calibChannels))
        return rc;
    gathered.inputs.startTime = standard.startTime;
    gathered.inputs.endTime = standard.endTime;
    // The entry is in milligrams and the calculation takes grams: 0.5 mg becomes 0.0005 g.
    gathered.inputs.injectedMassG = standard.injectedMassMg / kMgPerG;
    gathered.inputs.flowMlPerMin = standard.flowMlPerMin;
    const ProcGpc::Optics optics{setup->wavelengthNm, standard.solventIndex, standard.dndc};
    // The copy already carries detector, solvent and system, and a failed calculation leaves
    // m_calibration unchanged.
    LSCalibration::Calibration computed = m_calibration;
    if (const int rc =
            ProcGpc::CalibrateLightScattering(gathered.inputs, standard.molarMass, standard.radiusNm, optics, computed))
        return rc;
    m_calibration = computed;
    return 0;
}

int LSCalibWizard::Store()
{
    return LSCalibration::Store(m_calibration, Ids{});
}
