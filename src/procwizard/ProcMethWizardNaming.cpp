// The sheet's naming of the preview's peaks, for the pages that list them.
#include "ProcMethWizard.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <cmath>
#include <model/data/BaseComponent.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/Result.h>
#include <model/data/UnusedPeakName.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>
#include <review/ChannelInNames.h>
#include <review/RvData.h>

// Works in two passes: the method's components name the peaks they can, then each peak still
// nameless gets a made-up name. Without a preview or a method it does nothing.
void ProcMethWizard::AutoNamePeaks()
{
    if (m_pPreview == nullptr || m_pMethod == nullptr)
        return;
    const auto* gpc = dynamic_cast<const ProcMethGPC*>(m_pMethod);
    // The components as the pages left them, which the method itself receives only at the finish.
    std::unique_ptr<ProcMeth> named = m_pMethod->Clone();
    // Encoding goes into the clone, so m_pMethod stays as it was while the naming sees the pages'
    // current components.
    m_decoded.Encode(*named);
    RvData* entry = Entry();
    Proc::NamePeaksAndSetDefaultAmts(
        *m_pPreview, *named,
        entry != nullptr && entry->m_pVial != nullptr ? entry->m_pVial->sampleName : CString());

    // Numbers go on after the method's components, so a name does not repeat one of an earlier run.
    int number = gpc != nullptr ? int(gpc->broadComponents.size()) : int(m_decoded.components.size());
    const Components none;
    // For a GPC method an empty list is passed as the taken names. The empty list is a named local
    // so that the reference has a living object to bind to in either case.
    const Components& taken = gpc != nullptr ? none : m_decoded.components;
    const CString prefix = Resources::string(IDS_FILLED_COMPONENT_PREFIX);
    // The preview is of the wizard's chromatogram, whose channel it carries once integrated.
    const CString channel =
        BaseComponent::CheckName(m_pChrom != nullptr ? m_pChrom->channel : m_pPreview->channel);
    bool asked = false;
    for (Peak& peak : m_pPreview->peaks) {
        if (!peak.name.IsEmpty())
            continue;
        // The choice about channel names is made once, at the first nameless peak, so a preview
        // whose peaks all have names raises no question. A series takes the channel without
        // asking; a quiet run, a GPC method or Tolvane 2 leaves it out.
        if (!asked) {
            asked = true;
            m_bAppendChannel = m_bSeries;
            if (!m_bSeries && !m_bQuiet && gpc == nullptr && !Environment::IsTolvane2())
                m_bAppendChannel = AskChannelInNames();
        }
        // The peak list is handed over as it stands, including the names given earlier in this
        // loop.
        peak.name = UnusedPeakName(prefix, number, m_bAppendChannel ? channel : CString(),
                                   BaseComponent::kNameChars, taken, m_pPreview->peaks);
    }
}

// Rebuilds the rows in the order of the preview's peaks, so that row i again belongs to peak i,
// and carries over by name what the old rows held. The preview must exist when this is called.
void ProcMethWizard::TakePeakRows()
{
    WizardPeakRows rows;
    for (const Peak& peak : m_pPreview->peaks) {
        auto row = std::make_unique<WizardPeakRow>();
        row->name = peak.name;
        row->retentionTime = peak.retentionTime;
        // A nameless peak matches no old row; otherwise all nameless peaks would take the figures
        // of the first nameless row.
        const auto kept = std::find_if(m_peakRows.begin(), m_peakRows.end(), [&](const auto& r) {
            return !peak.name.IsEmpty() && r->name == peak.name;
        });
        if (kept != m_peakRows.end()) {
            WizardPeakRow& before = **kept;
            row->relativeRetention = before.relativeRetention;
            row->reference = before.reference;
            row->amount = before.amount;
            row->concentration = before.concentration;
            row->freeText = before.freeText;
            row->secondValue = before.secondValue;
        } else if (const Component* component = peak.name.IsEmpty() ? nullptr : m_decoded.Find(peak.name)) {
            row->reference = component->referenceName;
            row->freeText = component->freeText;
            // An amount that is not finite leaves both columns unset; a finite one fills just the
            // column the component's amountField selects.
            if (std::isfinite(peak.amount))
                (component->amountField == Component::kConcentration ? row->concentration : row->amount) =
                    peak.amount;
            if (!component->defaultValues.empty())
                row->secondValue = component->defaultValues.front().secondValue;
        }
        rows.push_back(std::move(row));
    }
    // The old rows are searched throughout the loop, so they are replaced only here. Pointers to
    // them end with this line.
    m_peakRows = std::move(rows);
}
