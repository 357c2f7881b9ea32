// The sheet's services to its pages: the preview integration, and the parameters written into the method
// before it is stored.
#include "ProcMethWizard.h"

#include <base/data/ProjectContext.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <model/data/Result.h>
#include <processing/Proc.h>
#include <review/ReviewDoc.h>
#include <views/GrChrom.h>

namespace {

constexpr double kAutomatic = FieldDef::kUnsetDouble; // a peak width or threshold to be found
// Light-scattering parameter sets in processing methods.
constexpr int kOptionLightScattering = 11;

} // namespace

void ProcMethWizard::PreviewIntegrate(GrChrom* graphic, bool reset)
{
    if (m_pPreview == nullptr || m_pChrom == nullptr)
        return;
    if (reset && (IsTarnwick() || !Use30XPolicy())) {
        PeakWidth() = kAutomatic;
        Threshold() = kAutomatic;
    }
    // Automatic values are found on the whole chromatogram; the engine integrates with given ones, so the
    // preview integrates a copy of the method that holds what was found.
    ProcMethParams used = m_decoded;
    IntParam& classic = m_pParams == &m_decoded.auxIntParam ? used.auxIntParam : used.intParam;
    TarnwickIntParam& other = m_pTarnwick == &m_decoded.auxTarnwick ? used.auxTarnwick : used.tarnwick;
    double& width = IsTarnwick() ? other.peakWidth : classic.peakWidth;
    double& threshold = IsTarnwick() ? other.threshold : classic.threshold;
    const double start = m_pChrom->startTime;
    const double end = start + m_pChrom->sampleInterval * double(m_pChrom->values.size() - 1);
    QString message;
    if (width == kAutomatic)
        width = Proc::ComputePeakWidth(*m_pChrom, !IsTarnwick(), start, end, message);
    if (threshold == kAutomatic && width != kAutomatic)
        threshold = Proc::ComputeThreshold(*m_pChrom, start, end, !IsTarnwick(), width, message);
    m_foundPeakWidth = width;
    m_foundThreshold = threshold;
    m_pPreview->peaks.clear();
    if (width != kAutomatic && threshold != kAutomatic) {
        std::unique_ptr<ProcMeth> probe = m_pMethod->Clone();
        used.Encode(*probe);
        Chroms related, made;
        RvData* entry = Entry();
        Proc::Integrate(m_pChrom, m_pPreview.get(), probe.get(), entry != nullptr ? entry->m_pVial : nullptr, related,
                        &made, false, nullptr, nullptr, nullptr, nullptr, true, nullptr, true, nullptr);
    }
    m_bPreviewed = true;
    if (graphic != nullptr) {
        graphic->SetPeaks(ReviewDoc::GraphicPeaks(m_pChrom, m_pPreview->peaks));
        graphic->selectedPeak = -1;
    }
}

void ProcMethWizard::WriteParametersForFinish()
{
    // Outside the policy the values the preview found are the method's; a value the preview could not
    // find keeps what the method had, so that no set is left without one.
    if (IsTarnwick() || !Use30XPolicy()) {
        const auto kept = [](double found, double now, double before) {
            return found != kAutomatic ? found : now != kAutomatic ? now : before;
        };
        PeakWidth() = kept(m_foundPeakWidth, PeakWidth(), m_startPeakWidth);
        Threshold() = kept(m_foundThreshold, Threshold(), m_startThreshold);
    }
    m_decoded.Encode(*m_pMethod);
}

void ProcMethWizard::CopyGpcParameterSets(ProcMeth* method)
{
    const ProjectContext* context = ProjectContext::Current();
    if (method == nullptr || context == nullptr || !context->HasOption(kOptionLightScattering))
        return;
    ProcMethParams params;
    if (ProcMethParams::Decode(*method, params) != 0)
        return;
    // The light-scattering set that was never given events takes the main set.
    if (params.auxIntParam.events.empty()) {
        params.auxIntParam = params.intParam;
        params.auxIntParam.minArea = 0.0;
        params.auxIntParam.minHeight = 0.0;
    }
    // An end at or before the start is no window.
    const auto hasWindow = [](const TarnwickIntParam& p) { return p.windowEnd > p.windowStart; };
    if (!hasWindow(params.auxTarnwick) && hasWindow(params.tarnwick)) {
        params.auxTarnwick.windowStart = params.tarnwick.windowStart;
        params.auxTarnwick.windowEnd = params.tarnwick.windowEnd;
        params.auxTarnwick.peakWidth = params.tarnwick.peakWidth;
    }
    params.Encode(*method);
}
