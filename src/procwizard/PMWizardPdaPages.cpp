/*
 * Edits the spectral settings of a PDA method and decides which of the optional pages the walk
 * visits. Page 9 takes two yes/no answers, and its Next goes on to the following page or jumps
 * past the optional ones. Page 10 takes a time range, typed or picked on its plot, and reads page
 * 9's library answer from the sheet to choose where its own Next leads. Both write straight into
 * the method during data exchange, so a handler must run UpdateData(TRUE) before it acts on the
 * answers.
 */
#include "PMWizardPdaPages.h"

#include "ProcMethWizard.h"
#include "WizardPreviewPlot.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ProcMethPDA.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>

namespace {

// Gives null without a sheet or when the method is of another kind; the exchanges below then leave
// the method alone.
ProcMethPDA* pdaMethod(const ProcMethWizard* sheet)
{
    return sheet != nullptr ? dynamic_cast<ProcMethPDA*>(sheet->m_pMethod) : nullptr;
}

const FieldDef& rangeDef(int id)
{
    return *PdaSpectralParams::GetFieldDefs().GetDef(id);
}

} // namespace

// ---- Page 9: purity and library matching

IMPLEMENT_DYNAMIC(PMWizardPage9, PMWizardPage)

PMWizardPage9::PMWizardPage9() : PMWizardPage(IDD_PMW_PURITY_LIBRARY) {}

void PMWizardPage9::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    ProcMethPDA* method = pdaMethod(m_pSheet);
    if (method == nullptr)
        return;
    // Only a stored method answers for itself: it wants library matching if it names at least one
    // library. For a new method the members keep their starting values, which are yes for both.
    if (!pDX->m_bSaveAndValidate && m_pSheet->m_bEditing) {
        m_nPurity = method->spectral.purity != 0 ? 1 : 0;
        m_nLibrary = method->spectral.libraries.empty() ? 0 : 1;
    }
    DDX_Radio(pDX, IDC_PMW_PURITY_NO, m_nPurity);
    DDX_Radio(pDX, IDC_PMW_LIBRARY_NO, m_nLibrary);
    if (pDX->m_bSaveAndValidate)
        method->spectral.purity = m_nPurity;
}

LRESULT PMWizardPage9::OnWizardBack()
{
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

LRESULT PMWizardPage9::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    // The library answer has no field of its own in the method. An empty list stands for no, so
    // the names must go, or the stored method would read as yes when it is edited again.
    if (ProcMethPDA* method = pdaMethod(m_pSheet); method != nullptr && m_nLibrary == 0)
        method->spectral.libraries.clear();
    // Either answer needs the following page, since the time range serves purity and library
    // matching alike. With both at no, the returned page id takes the walk past it.
    if (m_nPurity == 1 || m_nLibrary == 1)
        return 0;
    return LRESULT(m_pSheet->PastOptionalPagesId());
}

// ---- Page 10: the spectral time range

IMPLEMENT_DYNAMIC(PMWizardPage10, PMWizardPreviewPage)

BEGIN_MESSAGE_MAP(PMWizardPage10, PMWizardPreviewPage)
ON_BN_CLICKED(IDC_PMW_SHOW_DERIVED, &PMWizardPage10::OnShowDerivedClicked)
ON_NOTIFY(WizardPreviewPlot::NotifyRangePicked, IDC_PMW_SPECTRAL_PLOT, &PMWizardPage10::OnRangePicked)
END_MESSAGE_MAP()

PMWizardPage10::PMWizardPage10() : PMWizardPreviewPage(IDD_PMW_SPECTRAL_RANGE, IDC_PMW_SPECTRAL_PLOT, true) {}

// Defined here, where Chrom2DDerived is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the trace.
PMWizardPage10::~PMWizardPage10() = default;

BOOL PMWizardPage10::OnInitDialog()
{
    const BOOL result = PMWizardPreviewPage::OnInitDialog();
    if (m_pSheet == nullptr)
        return result;
    if (auto* spectra = dynamic_cast<Chrom3DPDA*>(m_pSheet->m_pChrom3D); spectra != nullptr && !m_pDerived) {
        // The trace of every wavelength the data holds: where the spectra are, whatever the channel shows.
        Chan2DDerived definition;
        definition.sourceType = Chan2DDerived::kPdaSource;
        definition.kind = Chan2DDerived::kWholeRange;
        definition.value = spectra->wavelengthStart;
        definition.rangeEnd = spectra->AxisLast();
        definition.name = Resources::string(IDS_PMW_ALL_WAVELENGTHS);
        auto derived = std::make_unique<Chrom2DDerived>();
        derived->SetChromL3D(spectra);
        // The trace is kept only if the computation reports 0 and gives at least two points.
        // Otherwise m_pDerived stays null and the box below is disabled.
        if (derived->ReCompute(&definition) == 0 && derived->values.size() > 1)
            m_pDerived = std::move(derived);
    }
    auto* box = static_cast<CButton*>(GetDlgItem(IDC_PMW_SHOW_DERIVED));
    const auto* shown = dynamic_cast<const Chrom2DDerived*>(m_pSheet->m_pChrom);
    if (shown != nullptr && shown->definition.kind == Chan2DDerived::kWholeRange) {
        // The channel is such a trace already.
        box->SetCheck(1);
        box->EnableWindow(FALSE);
    } else if (m_pDerived) {
        box->SetCheck(1);
    } else {
        box->SetCheck(0);
        box->EnableWindow(FALSE);
    }
    // The base class has already drawn the channel; drawing again now takes the box's state into
    // account.
    ShowPlotChrom();
    return result;
}

void PMWizardPage10::ShowPlotChrom()
{
    WizardPreviewPlot* plot = Plot();
    if (plot == nullptr || m_pSheet->m_pChrom == nullptr)
        return;
    const auto* box = static_cast<CButton*>(GetDlgItem(IDC_PMW_SHOW_DERIVED));
    // The box must be enabled as well as ticked. It is ticked but disabled when the channel is
    // itself a whole-range trace, and then the channel is drawn.
    const bool derived = m_pDerived && box->IsWindowEnabled() && box->GetCheck() == 1;
    m_pGraphic = plot->ShowChrom(derived ? *m_pDerived : *m_pSheet->m_pChrom, m_pSheet->m_pChromDef);
    plot->Invalidate();
}

void PMWizardPage10::OnShowDerivedClicked()
{
    ShowPlotChrom();
}

void PMWizardPage10::OnRangePicked(NMHDR*, LRESULT*)
{
    WizardPreviewPlot* plot = Plot();
    // A pick that covers the full run is no selection, so the two edits keep what they hold.
    if (plot == nullptr || (plot->pickedStart == plot->FullStart() && plot->pickedEnd == plot->FullEnd()))
        return;
    SetDlgItemText(IDC_PMW_SPECTRAL_START, rangeDef(31409).DoubleToString(plot->pickedStart));
    SetDlgItemText(IDC_PMW_SPECTRAL_END, rangeDef(31408).DoubleToString(plot->pickedEnd));
}

void PMWizardPage10::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPreviewPage::DoDataExchange(pDX);
    ProcMethPDA* method = pdaMethod(m_pSheet);
    if (method == nullptr)
        return;
    DDX_Field(pDX, IDC_PMW_SPECTRAL_START, rangeDef(31409), &method->spectral);
    DDX_Field(pDX, IDC_PMW_SPECTRAL_END, rangeDef(31408), &method->spectral);
    // An open end takes the run's; two given ends must make a stretch.
    const double start = method->spectral.rangeStart, end = method->spectral.rangeEnd;
    // Equal ends are refused too: 5 to 5 fails, 5 to 6 passes, and 5 with an open end is not
    // compared at all.
    if (start != FieldDef::kUnsetDouble && end != FieldDef::kUnsetDouble && start >= end) {
        MessageBox(Resources::format(IDS_PMW_SPECTRAL_RANGE_EMPTY, rangeDef(31409).DoubleToString(start),
                                     rangeDef(31408).DoubleToString(end)),
                   Resources::string(IDS_PMW_START_END_CAPTION), MB_ICONWARNING);
        pDX->PrepareEditCtrl(IDC_PMW_SPECTRAL_END);
        pDX->Fail();
    }
}

LRESULT PMWizardPage10::OnWizardBack()
{
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    FullView();
    return 0;
}

LRESULT PMWizardPage10::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    FullView();
    // The library answer is read from the page directly before this one in the sheet. If another
    // page stood there, the cast would give null and Next would simply go to the following page.
    const int index = m_pSheet->GetPageIndex(this);
    const auto* choices = index > 0 ? dynamic_cast<const PMWizardPage9*>(m_pSheet->GetPage(index - 1)) : nullptr;
    if (choices != nullptr && choices->m_nLibrary == 0)
        return LRESULT(m_pSheet->PastOptionalPagesId());
    return 0;
}
