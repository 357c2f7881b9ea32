// The shown MS spectra handed to NIST MS Search: written as its search request in the folder the
// workstation settings name; the program itself is not started.
#include "ExtractFrame.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom3D.h>
#include <model/data/MSSpectrum.h>
#include <review/ReviewDoc.h>
#include <review/spectra/NistSearchRequest.h>
#include <review/spectra/SpectrumViewable.h>

namespace {

// Collects the visible MS spectra of the document and writes them as one search request into the
// folder from the settings. The command handler and its menu update both use shownMsSpectra, so
// the item is enabled by the same selection that is written.
constexpr int kSpectrumToolsPrivilege = 28;

// The shown MS spectra in list order.
std::vector<MsSpectrum> shownMsSpectra(const ReviewDoc& doc)
{
    std::vector<MsSpectrum> out;
    for (const auto& spectrum : doc.m_spectra) {
        const SpectrumViewable* record = SpectrumViewable::Of(spectrum.get());
        // Entries without a view record, hidden ones and those of another type are left out, so
        // the result may be empty.
        if (record == nullptr || !record->visible || spectrum->GetType() != Spectrum::kMS)
            continue;
        MsSpectrum ms;
        ms.name = record->GetLabel().GetString();
        ms.masses = spectrum->x;
        ms.intensities = spectrum->raw;
        out.push_back(std::move(ms));
    }
    return out;
}

} // namespace

void ExtractFrame::OnSpectraToNist()
{
    if (m_pDoc == nullptr || !isIdle())
        return;
    const std::vector<MsSpectrum> spectra = shownMsSpectra(*m_pDoc);
    // With nothing to hand over, Write is not called at all.
    if (spectra.empty())
        return;
    // The wait cursor lasts until the handler returns.
    CWaitCursor wait;
    CString why;
    const QString folder = Environment::Value(QStringLiteral("Nist/Directory")).toString();
    // On failure Write leaves the reason in why, which is shown as it stands.
    if (!NistSearchRequest::Write(folder, spectra, why))
        AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
}

void ExtractFrame::OnUpdateSpectraToNist(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    const Chrom3D* data = m_pDoc != nullptr ? m_pDoc->CurrentData3D() : nullptr;
    // The order matters: data can be non-null only if m_pDoc is, so the dereference at the end is
    // reached only with a document. The walk through the spectra also comes last, after the
    // cheaper tests.
    pCmdUI->Enable(isIdle() && context != nullptr && context->UserHasPrivilege(kSpectrumToolsPrivilege) &&
                   data != nullptr && data->dataType == ChromDB::kMS && !shownMsSpectra(*m_pDoc).empty());
}
