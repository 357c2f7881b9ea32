/*
 * Runs the processing-method wizard over the review's current entry, from checking that it can run
 * to tidying up after the answer. DoModal takes the chromatogram, finds whether the entry's result
 * is a companion, decodes the parameters into m_decoded and lends the chromatogram to a preview
 * result. The page list and the start page depend on those flags and parameters, so they come last
 * before the sheet opens. While it is open, pages edit m_decoded through the accessors here and
 * ask for the ids to jump to, forward or back, when settings make some pages needless.
 */
#include "ProcMethWizard.h"

#include "WizardPreviewPlot.h"

#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysPolicyBase.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/Result.h>
#include <model/data/ResultGPC.h>
#include <model/data/ResultLS.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>
#include <resources/reviewcal_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewResultType.h>
#include <review/RvData.h>

IMPLEMENT_DYNAMIC(ProcMethWizard, MPropertySheet)

namespace {
// The project option under which processing methods judge system suitability.
constexpr int kWizardOptionSuitability = 2;
// The project option under which processing methods match mass spectra against libraries.
constexpr int kWizardOptionMsLibraries = 5;
} // namespace

// A method with a valid name counts as a stored one being edited, and a null or unnamed one as
// new. The found peak width and threshold start unset, which is how the pages tell that no preview
// has run yet.
ProcMethWizard::ProcMethWizard(ProcMeth* method, ReviewDoc* doc, bool keepCalibration, bool series,
                               bool quiet)
    : MPropertySheet(Resources::string(IDS_PROC_METH_WIZARD_TITLE), nullptr), m_pMethod(method), m_pDoc(doc),
      m_bKeepCalibration(keepCalibration), m_bSeries(series),
      m_bEditing(method != nullptr && Method::IsNameValid(method->GetName())), m_bQuiet(quiet),
      m_bAppendChannel(series), m_nReintegrate(m_bEditing ? 1 : 0), m_foundPeakWidth(FieldDef::kUnsetDouble),
      m_foundThreshold(FieldDef::kUnsetDouble)
{
    // Windows needs the class registered before any window of it is created, so this happens
    // before a page can open.
    WizardPreviewPlot::RegisterWindowClass();
}

ProcMethWizard::~ProcMethWizard()
{
    // The preview is made in DoModal, so it is null when the wizard was refused or never run.
    // Letting go has to happen in this body, because the members, the preview among them, are
    // destroyed right after it.
    if (m_pPreview == nullptr)
        return;
    // The preview borrowed the entry's chromatogram: it lets go of it without freeing it.
    for (Result* related : m_pPreview->subResults)
        related->ClearFetchedChrom2D(false);
    m_pPreview->ClearFetchedChrom2D(false);
}

RvData* ProcMethWizard::Entry() const
{
    return m_pDoc != nullptr ? m_pDoc->m_pCurrentEntry : nullptr;
}

bool ProcMethWizard::IsBroadStandardSample() const
{
    const RvData* entry = Entry();
    // Without an entry or a vial the type is -1, which matches neither broad standard type, so the
    // answer is false.
    const int type = entry != nullptr && entry->m_pVial != nullptr ? entry->m_pVial->sampleType : -1;
    return type == 4 || type == 5;
}

bool ProcMethWizard::CanRunOn(ReviewDoc* doc)
{
    const RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    const ChromDB* chrom = nullptr;
    // m_pChromDB wins over m_pChrom when both are set. DoModal picks its chromatogram in the same
    // order, and the two must agree, or its cast could give null after this check has passed.
    if (entry != nullptr)
        chrom = entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom;
    kw::res::StringId refusal = IDS_WIZARD_NO_CHROMATOGRAM;
    if (chrom != nullptr) {
        const auto* channel = dynamic_cast<const Chrom2D*>(chrom);
        // The mass-spectral test stands before the general 3D one so that such data gets its own
        // message even where it also passes as a Chrom3D. What is left must be a channel of at
        // least two points: one value is refused, two are accepted.
        if (dynamic_cast<const Chrom3DMS*>(chrom) != nullptr)
            refusal = IDS_WIZARD_ONLY_MS;
        else if (dynamic_cast<const Chrom3D*>(chrom) != nullptr)
            refusal = IDS_WIZARD_ONLY_PDA;
        else if (channel == nullptr || channel->values.size() <= 1)
            refusal = IDS_WIZARD_TOO_FEW_POINTS;
        else
            return true;
    }
    AfxMessageBox(refusal, MB_OK | MB_ICONERROR);
    return false;
}

void ProcMethWizard::TakeParameters()
{
    m_pParams = m_pDoc->GetCurrentIntParam(m_decoded, m_pMethod);
    if (m_pParams != nullptr) {
        // Both pointers must name the same set, auxiliary or main, since PeakWidth and Threshold
        // switch between them by the algorithm. A mixed pair would edit values that integrating
        // this entry does not use.
        m_pTarnwick = m_pParams == &m_decoded.auxIntParam ? &m_decoded.auxTarnwick : &m_decoded.tarnwick;
    } else {
        // A method of another family integrates with its main set.
        ProcMethParams::Decode(*m_pMethod, m_decoded);
        m_pParams = &m_decoded.intParam;
        m_pTarnwick = &m_decoded.tarnwick;
    }
    // Read after both pointers are set, because the accessors dereference them.
    m_startPeakWidth = PeakWidth();
    m_startThreshold = Threshold();
}

double& ProcMethWizard::PeakWidth()
{
    // The reference leads into the parameter set itself, so a page that assigns to it changes the
    // method's edited parameters at once.
    return IsTarnwick() ? m_pTarnwick->peakWidth : m_pParams->peakWidth;
}

double& ProcMethWizard::Threshold()
{
    return IsTarnwick() ? m_pTarnwick->threshold : m_pParams->threshold;
}

bool ProcMethWizard::Use30XPolicy() const
{
    return m_pMethod != nullptr && !IsTarnwick() && SysPolicyBase::Use30XStylePwAndThreshold();
}

UINT ProcMethWizard::FinishPageId() const
{
    const ProjectContext* context = ProjectContext::Current();
    const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
    // The revision page needs all of these: a project with an audit trail, a comment mode other
    // than 0 and a method that already has an id. A method without an id gets the naming page even
    // in an audited project.
    const bool revision = project != nullptr && project->auditTrail && project->commentMode != 0 &&
                          m_pMethod != nullptr && !ModelDb::IsNull(m_pMethod->GetId());
    return revision ? UINT(IDD_PMW_REVISION) : UINT(IDD_PMW_NAME);
}

bool ProcMethWizard::OffersSuitability()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(kWizardOptionSuitability);
}

UINT ProcMethWizard::PastOptionalPagesId() const
{
    return OffersSuitability() ? UINT(IDD_PMW_SUIT1) : FinishPageId();
}

UINT ProcMethWizard::FinishBackTarget() const
{
    if (OffersSuitability()) {
        // With suitability switched off, the first page jumped past the others, so Back returns
        // there. With it on, the last page walked is the noise-and-drift page if the settings need
        // that interval, otherwise the second suitability page.
        if (m_decoded.suit.enabled == 0)
            return IDD_PMW_SUIT1;
        return m_decoded.suit.NeedsNoiseAndDrift() ? UINT(IDD_PMW_NOISE_DRIFT) : UINT(IDD_PMW_SUIT2);
    }
    return SkippedPagesBackTarget();
}

UINT ProcMethWizard::SkippedPagesBackTarget() const
{
    // A property page gets its window when it is first shown, so a null handle means page 9 was
    // not visited and its choices say nothing about a jump. With no library wanted, the purity
    // choice tells whether the jump left from page 9 or from the spectral range page.
    if (m_page9.m_hWnd != nullptr && m_page9.m_nLibrary == 0)
        return m_page9.m_nPurity == 0 ? UINT(IDD_PMW_PURITY_LIBRARY) : UINT(IDD_PMW_SPECTRAL_RANGE);
    // The broad components of a sample that is no broad standard were placed on the window page.
    if (dynamic_cast<const ProcMethGPC*>(m_pMethod) != nullptr && !IsBroadStandardSample())
        return IDD_PMW_BROAD_WINDOW;
    return 0;
}

void ProcMethWizard::ShowPageTitle(CString& title, const CString& caption)
{
    if (title.IsEmpty())
        title = Resources::format(IDS_PMW_PAGE_TITLE, caption, m_chromName);
    SetTitle(title);
}

void ProcMethWizard::BuildPageList()
{
    // The order of the AddPage calls is the order in which Next and Back walk the pages by
    // default.
    if (m_bSeries && m_bFirstPass)
        AddPage(&m_page1);
    else if (m_nGPCV != 0 || m_nLS != 0)
        AddPage(&m_page1a);
    // Pages 2 and 3 take the place of page 4pt5 under the policy. The policy depends on the
    // decoded algorithm, so the parameters must have been taken before the list is built.
    if (Use30XPolicy()) {
        AddPage(&m_page2);
        AddPage(&m_page3);
    }
    AddPage(&m_page4);
    if (!Use30XPolicy())
        AddPage(&m_page4pt5);
    AddPage(&m_page5);
    // Components and their standards belong to the LC family and PDA methods; the first pass of a
    // series has no standard yet (it is measured on the second channel).
    const bool gpc = dynamic_cast<const ProcMethGPC*>(m_pMethod) != nullptr;
    // A light-scattering companion has neither components nor spectra of its own.
    const bool components = !gpc && m_nLS == 0;
    if (components) {
        // A later pass of a series quantitates as the first did.
        if (!m_bSeries || m_bFirstPass)
            AddPage(&m_page6);
        AddPage(&m_page7);
        AddPage(&m_page8);
    }
    if (components && !(m_bSeries && m_bFirstPass))
        AddPage(&m_pageInternalStds);
    // A later pass of a series keeps the spectral choices of the first.
    if (components && dynamic_cast<const ProcMethPDA*>(m_pMethod) != nullptr &&
        (!m_bSeries || m_bFirstPass)) {
        AddPage(&m_page9);
        AddPage(&m_page10);
        AddPage(&m_page11);
    }
    // The calibration and broad components belong to the GPC method itself, not to its companions.
    if (gpc && m_nGPCV == 0 && m_nLS == 0) {
        AddPage(&m_page13);
        AddPage(&m_page14);
        AddPage(&m_page15);
    }
    const ProjectContext* context = ProjectContext::Current();
    if (!gpc && context != nullptr && context->HasOption(kWizardOptionMsLibraries))
        AddPage(&m_page12);
    if (OffersSuitability()) {
        AddPage(&m_pageSuit1);
        AddPage(&m_pageSuit2);
        AddPage(&m_pageND);
    }
    // One finish page is added, chosen by the same function that supplies the jump target, so a
    // jump to the finish finds its page in the sheet.
    if (FinishPageId() == UINT(IDD_PMW_REVISION))
        AddPage(&m_page16a);
    else
        AddPage(&m_page16);
    m_psh.dwFlags |= PSH_WIZARD;
    ChooseStartPage();
}

void ProcMethWizard::ChooseStartPage()
{
    // The run's end is the time of its last point, one interval less than the count suggests: 5
    // values from 0.0 at an interval of 0.5 end at 0.0 + 0.5 * 4 = 2.0. Without values it is 0.
    const double firstInterval = m_pChrom != nullptr ? m_pChrom->sampleInterval : 0.0;
    const double runEnd =
        m_pChrom != nullptr && !m_pChrom->values.empty()
            ? m_pChrom->startTime + m_pChrom->sampleInterval * double(m_pChrom->values.size() - 1)
            : 0.0;
    m_inhibit = InhibitSpans::Find(m_pParams->events, firstInterval, runEnd);
    // The assignments below override this one, and the last that applies wins: a later pass of a
    // series opens on page 5 even for a new companion method. Under the policy, a method that
    // already has integration events skips the picking pages and opens on page 4.
    m_pStartPage = Use30XPolicy() && m_pParams->events.empty() ? static_cast<CPropertyPage*>(&m_page2)
                                                               : static_cast<CPropertyPage*>(&m_page4);
    // A new method begins with the channels of its series, or with its companion's smoothing.
    if (!m_bEditing && m_bSeries && m_bFirstPass)
        m_pStartPage = &m_page1;
    if (!m_bEditing && (m_nGPCV != 0 || m_nLS != 0))
        m_pStartPage = &m_page1a;
    // A later pass of a series keeps the integration of the first.
    if (m_bSeries && !m_bFirstPass)
        m_pStartPage = &m_page5;
    // Called before the sheet has a window, this sets the page it will open on; the page must have
    // been added by then.
    SetActivePage(m_pStartPage);
}

std::intptr_t ProcMethWizard::DoModal()
{
    // Passing this check guarantees an entry with a 2D channel of at least two points, which is
    // why the lines below use both without testing them.
    if (!CanRunOn(m_pDoc))
        return IDCANCEL;
    RvData* entry = Entry();
    m_sampleInfo.RefreshIfStale(*entry, *m_pDoc);
    m_pChrom = dynamic_cast<Chrom2D*>(entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom);
    // Kept apart because m_pChrom may later point to the wizard's smoothed copy.
    m_pStartChrom = m_pChrom;
    // 3D data is looked for only when m_pChromDB supplied the channel; otherwise m_pChrom is
    // itself the 2D chromatogram in use.
    m_pChrom3D = entry->m_pChromDB != nullptr ? dynamic_cast<Chrom3D*>(entry->m_pChrom) : nullptr;
    m_chromName = !m_pChrom->label.IsEmpty() ? m_pChrom->label : m_pChrom->channel;
    if (m_bSeries) {
        const Result* own = entry->m_pResult;
        // A sub-result's entry is the second channel, and its main entry gives the first.
        // Otherwise the entry itself is the first channel, and a second is known only when a
        // stored method is edited and the result already has a sub-result.
        if (entry->m_bSubResult != 0) {
            const RvData* main = m_pDoc->GetMainEntry(entry, m_pDoc->m_entries);
            m_seriesChannel1 =
                main != nullptr && main->m_pResult != nullptr ? main->m_pResult->channel : CString();
            m_seriesChannel2 = own != nullptr ? own->channel : CString();
        } else {
            m_seriesChannel1 = own != nullptr ? own->channel : CString();
            if (m_bEditing && own != nullptr && !own->subResults.empty())
                m_seriesChannel2 = own->subResults[0]->channel;
        }
    }
    // The flags must be set before BuildPageList, which leaves out the component, spectral and
    // calibration pages by them.
    TakeCompanionFlags();
    m_pChromDef = m_pDoc->m_pChromDef.get();
    TakeParameters();
    ResultTypeCase kind;
    kind.methodType = m_pMethod->processingType;
    m_pPreview = Result::Make(ResultTypeForMethod(kind));
    // The chromatogram is only lent to the preview; the destructor takes it back without freeing
    // it.
    m_pPreview->RegisterChrom2D(m_pChrom);
    BuildPageList();
    const std::intptr_t answer = MPropertySheet::DoModal();
    // The review processes the entry again with the stored method, smoothing and all; the wizard's copy
    // of the chromatogram goes with the wizard.
    if (answer == ID_WIZFINISH) {
        if (m_sampleInfo.Refetched())
            m_pDoc->RefreshEntryRow(entry);
    } else {
        // Any answer other than Finish counts as a cancel and undoes what the sample refresh did
        // to the entry.
        m_sampleInfo.PutBack(*entry);
    }
    return answer;
}

void ProcMethWizard::TakeCompanionFlags()
{
    RvData* entry = Entry();
    const Result* own = entry != nullptr ? entry->m_pResult : nullptr;
    const RvData* main = entry != nullptr ? m_pDoc->GetMainEntry(entry, m_pDoc->m_entries) : nullptr;
    const Result* family = main != nullptr ? main->m_pResult : nullptr;
    // Without a result on both the entry and its main entry there is no family to compare with,
    // and both flags keep their 0.
    if (own == nullptr || family == nullptr)
        return;
    const auto* gpc = dynamic_cast<const ResultGPC*>(family);
    if (dynamic_cast<const ProcMethGPC*>(m_pMethod) != nullptr && gpc != nullptr &&
        gpc->GetViscoResult() == own) {
        m_nGPCV = 1;
        // Leaving here keeps the two flags apart: a result found to be the viscometry companion is
        // not tested for light scattering as well.
        return;
    }
    const Result* ls = family->GetLsResult();
    // Either sign is enough: the result's own type, or its place among the sub-results of the
    // family's light-scattering result. The loop is skipped when the type has already decided or
    // the family has no such result.
    bool lightScattering = dynamic_cast<const ResultLS*>(own) != nullptr;
    for (std::size_t i = 0; ls != nullptr && !lightScattering && i < ls->subResults.size(); ++i)
        lightScattering = ls->subResults[i] == own;
    m_nLS = lightScattering ? 1 : 0;
}
