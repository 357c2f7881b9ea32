// The sheet's naming of the preview's peaks, for the pages that list them.
#include "ProcMethWizard.h"

#include <base/data/Environment.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/Result.h>
#include <model/data/UnusedPeakName.h>
#include <processing/Proc.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>
#include <review/ChannelInNames.h>

namespace {

// The peak table's name column holds this many characters.
constexpr int kWizardPeakNameChars = 30;

} // namespace

void ProcMethWizard::AutoNamePeaks()
{
    if (m_pPreview == nullptr || m_pMethod == nullptr)
        return;
    const auto* gpc = dynamic_cast<const ProcMethGPC*>(m_pMethod);
    // The components as the pages left them, which the method itself receives only at the finish.
    std::unique_ptr<ProcMeth> named = m_pMethod->Clone();
    m_decoded.Encode(*named);
    Proc::NamePeaks(*m_pPreview, *named);

    // Numbers go on after the method's components, so a name does not repeat one of an earlier run.
    int number = gpc != nullptr ? int(gpc->broadComponents.size()) : int(m_decoded.components.size());
    const Components none;
    const Components& taken = gpc != nullptr ? none : m_decoded.components;
    const CString prefix = Resources::string(IDS_FILLED_COMPONENT_PREFIX);
    // The preview is of the wizard's chromatogram, whose channel it carries once integrated.
    CString channel = m_pChrom != nullptr ? m_pChrom->channel : m_pPreview->channel;
    channel.Trim();
    bool asked = false;
    bool withChannel = m_bSeries;
    for (Peak& peak : m_pPreview->peaks) {
        if (!peak.name.IsEmpty())
            continue;
        if (!asked) {
            asked = true;
            if (!m_bSeries && !m_bQuiet && gpc == nullptr && !Environment::IsTolvane2())
                withChannel = AskChannelInNames();
        }
        peak.name = UnusedPeakName(prefix, number, withChannel ? channel : CString(), kWizardPeakNameChars, taken,
                                   m_pPreview->peaks);
    }
}
