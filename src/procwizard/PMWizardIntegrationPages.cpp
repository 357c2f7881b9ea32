/*
 * Lets the user set the integration parameters step by step, each page pairing its fields with a
 * plot of the preview chromatogram. A range or peak picked on the plot only fills in the text of
 * the fields; the values reach the sheet's parameter record when UpdateData(TRUE) runs
 * DoDataExchange, mainly as a page is left. The pages share the sheet's m_nReintegrate, which
 * marks an integration of the preview as pending: changed values raise it, and a page that has
 * integrated for it lowers it again. Where a page serves both detectors, IsTarnwick() picks the
 * record, m_pTarnwick or m_pParams.
 */
#include "PMWizardIntegrationPages.h"

#include "ProcMethWizard.h"
#include "WizardPreviewPlot.h"

#include <base/data/FieldDefs.h>
#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/Chrom2D.h>
#include <model/data/Result.h>
#include <processing/Proc.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>
#include <views/GrChrom.h>

namespace {

constexpr double kUnsetTime = FieldDef::kUnsetDouble; // also an unset value of the other fields

// GetDef's result is dereferenced at once, so the id has to be one that IntParam's table holds.
// The pages pass 29042 to 29045: minimum area, minimum height, threshold and peak width.
const FieldDef& wizardClassicDef(int id)
{
    return *IntParam::GetFieldDefs().GetDef(id);
}

// The same precondition for the other detector's table; page 5 passes 29058 for the minimum area
// and 29059 for the minimum height.
const FieldDef& wizardTarnwickDef(int id)
{
    return *TarnwickIntParam::GetFieldDefs().GetDef(id);
}

// An unset value becomes an empty text, so the field shows blank and not the number that stands
// for unset.
CString shownValue(const FieldDef& def, double value)
{
    return value == kUnsetTime ? CString() : def.DoubleToString(value);
}

// The pick covers the whole chromatogram: nothing was chosen.
bool pickedWholeRange(const WizardPreviewPlot& plot)
{
    return plot.pickedStart == plot.FullStart() && plot.pickedEnd == plot.FullEnd();
}

} // namespace

// ---- Page 2: peak width from a picked peak

IMPLEMENT_DYNAMIC(PMWizardPage2, PMWizardPreviewPage)

BEGIN_MESSAGE_MAP(PMWizardPage2, PMWizardPreviewPage)
ON_NOTIFY(WizardPreviewPlot::NotifyRangePicked, IDC_PMW_PEAK_WIDTH_PLOT, &PMWizardPage2::OnRangePicked)
END_MESSAGE_MAP()

PMWizardPage2::PMWizardPage2() : PMWizardPreviewPage(IDD_PMW_PEAK_WIDTH, IDC_PMW_PEAK_WIDTH_PLOT, true) {}

// A pending integration is run only after the base class has set up the dialog, and the flag is
// lowered so that the next page does not repeat it.
BOOL PMWizardPage2::OnInitDialog()
{
    const BOOL result = PMWizardPreviewPage::OnInitDialog();
    if (m_pSheet != nullptr && m_pSheet->m_nReintegrate != 0) {
        m_pSheet->PreviewIntegrate(m_pGraphic, false);
        m_pSheet->m_nReintegrate = 0;
    }
    return result;
}

// Serves both directions: it fills the field when loading and stores it when saving. Only a save
// that alters the peak width raises the flag, so passing through the page unchanged costs no new
// integration.
void PMWizardPage2::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPreviewPage::DoDataExchange(pDX);
    if (m_pSheet == nullptr || m_pSheet->m_pParams == nullptr)
        return;
    const double before = m_pSheet->m_pParams->peakWidth;
    DDX_Field(pDX, IDC_PMW_PEAK_WIDTH, wizardClassicDef(29045), m_pSheet->m_pParams);
    if (pDX->m_bSaveAndValidate && m_pSheet->m_pParams->peakWidth != before)
        m_pSheet->m_nReintegrate = 1;
}

// Measures the peak width on the picked stretch and puts it in the field as text. The parameter
// itself stays as it was until OnWizardNext saves the page.
void PMWizardPage2::OnRangePicked(NMHDR*, LRESULT*)
{
    WizardPreviewPlot* plot = Plot();
    if (plot == nullptr || pickedWholeRange(*plot) || m_pSheet->m_pChrom == nullptr)
        return;
    QString message;
    const double width =
        Proc::ComputePeakWidth(*m_pSheet->m_pChrom, true, plot->pickedStart, plot->pickedEnd, message);
    // The message is shown only when no width was found; the field is then blanked by shownValue,
    // which drops the number shown before.
    if (width == kUnsetTime && !message.isEmpty())
        AfxMessageBox(CString(message), MB_OK);
    SetDlgItemText(IDC_PMW_PEAK_WIDTH, shownValue(wizardClassicDef(29045), width));
}

// Back is offered only if the sheet has a first page to return to; otherwise this page opens the
// wizard.
BOOL PMWizardPage2::OnSetActive()
{
    if (m_pSheet != nullptr)
        SetButtons(m_pSheet->HasFirstPage() ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_NEXT);
    return PMWizardPreviewPage::OnSetActive();
}

LRESULT PMWizardPage2::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    FullView();
    // OnSetActive may have offered Next alone, so Back is switched on here for the page that
    // follows.
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// ---- Page 3: threshold from a picked stretch of baseline

IMPLEMENT_DYNAMIC(PMWizardPage3, PMWizardPreviewPage)

BEGIN_MESSAGE_MAP(PMWizardPage3, PMWizardPreviewPage)
ON_NOTIFY(WizardPreviewPlot::NotifyRangePicked, IDC_PMW_THRESHOLD_PLOT, &PMWizardPage3::OnRangePicked)
END_MESSAGE_MAP()

PMWizardPage3::PMWizardPage3() : PMWizardPreviewPage(IDD_PMW_THRESHOLD, IDC_PMW_THRESHOLD_PLOT, false) {}

// Works as on page 2: the flag goes up only when a save really changes the threshold.
void PMWizardPage3::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPreviewPage::DoDataExchange(pDX);
    if (m_pSheet == nullptr || m_pSheet->m_pParams == nullptr)
        return;
    const double before = m_pSheet->m_pParams->threshold;
    DDX_Field(pDX, IDC_PMW_THRESHOLD, wizardClassicDef(29044), m_pSheet->m_pParams);
    if (pDX->m_bSaveAndValidate && m_pSheet->m_pParams->threshold != before)
        m_pSheet->m_nReintegrate = 1;
}

void PMWizardPage3::OnRangePicked(NMHDR*, LRESULT*)
{
    WizardPreviewPlot* plot = Plot();
    if (plot == nullptr || pickedWholeRange(*plot) || m_pSheet->m_pChrom == nullptr)
        return;
    QString message;
    // The threshold is computed with the peak width already in the parameters, so page 2 has to
    // have saved its value before a baseline is picked here.
    const double threshold = Proc::ComputeThreshold(*m_pSheet->m_pChrom, plot->pickedStart, plot->pickedEnd, true,
                                                    m_pSheet->m_pParams->peakWidth, message);
    if (threshold == kUnsetTime && !message.isEmpty())
        AfxMessageBox(CString(message), MB_OK);
    SetDlgItemText(IDC_PMW_THRESHOLD, shownValue(wizardClassicDef(29044), threshold));
}

// The page is saved on the way back too, so a threshold typed here is kept; a value that fails the
// exchange returns -1, which holds the wizard on this page.
LRESULT PMWizardPage3::OnWizardBack()
{
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    FullView();
    return 0;
}

LRESULT PMWizardPage3::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    FullView();
    return 0;
}

// ---- Page 4: where integration starts and ends

IMPLEMENT_DYNAMIC(PMWizardPage4, PMWizardPreviewPage)

BEGIN_MESSAGE_MAP(PMWizardPage4, PMWizardPreviewPage)
ON_NOTIFY(WizardPreviewPlot::NotifyRangePicked, IDC_PMW_START_END_PLOT, &PMWizardPage4::OnRangePicked)
END_MESSAGE_MAP()

PMWizardPage4::PMWizardPage4()
    : PMWizardPreviewPage(IDD_PMW_START_END, IDC_PMW_START_END_PLOT, false),
      m_timeDef(0, FieldTypeDouble, 0, 7, 3, 0.0, 655.0, true, 0, 0, CString(), CString())
{
}

// Works out the two times from what the method already holds: the detector's window, or the
// inhibit stretches at the two ends of the run.
BOOL PMWizardPage4::OnInitDialog()
{
    const BOOL result = PMWizardPreviewPage::OnInitDialog();
    if (m_pSheet == nullptr)
        return result;
    if (m_pSheet->IsTarnwick()) {
        m_start = m_pSheet->m_pTarnwick->windowStart;
        m_end = m_pSheet->m_pTarnwick->windowEnd;
        // An end at or before the start is no window: neither time is set.
        if (!(m_end > m_start))
            m_start = m_end = kUnsetTime;
    } else {
        const InhibitSpans& inhibit = m_pSheet->m_inhibit;
        const double runEnd = Plot() != nullptr ? Plot()->FullEnd() : kUnsetTime;
        // Integration begins where the first inhibit stretch stops and ends where the last one
        // begins. If only one is present, the other time falls back to the run's limit: with a run
        // end of 30 and a start stretch stopping at 2.5, the fields show 2.5 and 30. With neither
        // present, both stay unset.
        if (inhibit.start.present) {
            m_start = inhibit.start.stop;
            if (!inhibit.end.present)
                m_end = runEnd;
        }
        if (inhibit.end.present) {
            m_end = inhibit.end.time;
            if (!inhibit.start.present)
                m_start = 0.0;
        }
    }
    // The times are known only after the base class's OnInitDialog, so the fields are filled from
    // them here.
    UpdateData(FALSE);
    return result;
}

void PMWizardPage4::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPreviewPage::DoDataExchange(pDX);
    // The exchange works on copies, so times refused below never reach m_start and m_end.
    // m_timeDef addresses the double it is handed directly, which is why each copy can be passed
    // as a record of its own.
    double start = m_start, end = m_end;
    DDX_Field(pDX, IDC_PMW_START, m_timeDef, &start);
    DDX_Field(pDX, IDC_PMW_END, m_timeDef, &end);
    if (!pDX->m_bSaveAndValidate || m_pSheet == nullptr)
        return;
    // An unset time is left out of the comparison, as it means the run's own limit. Equal times
    // pass here; for the Tarnwick window applyTimes refuses them.
    if (start != kUnsetTime && end != kUnsetTime && start > end) {
        MessageBox(Resources::format(IDS_PMW_START_AFTER_END, m_timeDef.DoubleToString(start),
                                     m_timeDef.DoubleToString(end)),
                   Resources::string(IDS_PMW_START_END_CAPTION), MB_ICONWARNING);
        pDX->PrepareEditCtrl(IDC_PMW_END);
        pDX->Fail();
    }
    if (start != m_start || end != m_end) {
        m_start = start;
        m_end = end;
        m_bChanged = true;
    }
    // Outside the policy the peak width and threshold are found again for the part integrated.
    if (!m_pSheet->Use30XPolicy())
        m_bChanged = true;
}

// Each side is judged by itself: a side still at the run's limit counts as not chosen. In a run
// from 0 to 30, picking 0 to 12 leaves the start blank and sets the end to 12.
void PMWizardPage4::OnRangePicked(NMHDR*, LRESULT*)
{
    WizardPreviewPlot* plot = Plot();
    if (plot == nullptr)
        return;
    const double start = plot->pickedStart == plot->FullStart() ? kUnsetTime : plot->pickedStart;
    const double end = plot->pickedEnd == plot->FullEnd() ? kUnsetTime : plot->pickedEnd;
    SetDlgItemText(IDC_PMW_START, shownValue(m_timeDef, start));
    SetDlgItemText(IDC_PMW_END, shownValue(m_timeDef, end));
}

BOOL PMWizardPage4::OnSetActive()
{
    if (m_pSheet == nullptr)
        return PMWizardPreviewPage::OnSetActive();
    const bool policy = m_pSheet->Use30XPolicy();
    if (!policy)
        SetButtons(m_pSheet->HasFirstPage() ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_NEXT);
    // Two texts share the page and exactly one of them is shown, depending on the policy.
    if (CWnd* text = GetDlgItem(IDC_PMW_START_END_TEXT))
        text->ShowWindow(policy ? SW_HIDE : SW_SHOW);
    if (CWnd* text = GetDlgItem(IDC_PMW_START_END_TEXT_30))
        text->ShowWindow(policy ? SW_SHOW : SW_HIDE);
    // A pending integration is run now and the flag lowered. Otherwise the flag is raised, so the
    // page that looks at it next integrates even if nothing is changed here.
    if (m_pSheet->m_nReintegrate != 0) {
        m_pSheet->PreviewIntegrate(m_pGraphic, false);
        m_pSheet->m_nReintegrate = 0;
    } else {
        m_pSheet->m_nReintegrate = 1;
    }
    return PMWizardPreviewPage::OnSetActive();
}

LRESULT PMWizardPage4::OnWizardBack()
{
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    FullView();
    // When the wizard started on this page, the flag is raised so that OnSetActive integrates the
    // preview again on return.
    if (m_pSheet != nullptr && m_pSheet->m_pStartPage == this)
        m_pSheet->m_nReintegrate = 1;
    return 0;
}

LRESULT PMWizardPage4::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    FullView();
    // The flag is cleared before the call because applyTimes raises it again when it refuses the
    // times, so that the next attempt checks them once more.
    if (m_bChanged) {
        m_bChanged = false;
        if (!applyTimes())
            return -1;
    }
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// Returns false, with the reason already shown, when the times leave no window; the caller then
// stays on the page.
bool PMWizardPage4::applyTimes()
{
    const double runEnd = Plot() != nullptr ? Plot()->FullEnd() : kUnsetTime;
    if (m_pSheet->IsTarnwick()) {
        // A start outside the run becomes 0 and an end outside it becomes unset. With a run end of
        // 30, a start of 35 gives 0 and an end of 40 gives unset, which is stored as 30 further
        // down.
        const double start = m_start >= 0.0 && m_start < runEnd ? m_start : 0.0;
        const double end = m_end >= 0.0 && m_end < runEnd ? m_end : kUnsetTime;
        m_pSheet->m_pTarnwick->windowStart = start;
        m_pSheet->m_pTarnwick->windowEnd = end;
        // Reached although DoDataExchange has compared the times, since that check lets equal ones
        // through and skips unset ones: a blank start with an end of 0 becomes 0 to 0. The fields
        // then show the times as they were understood.
        if (end != kUnsetTime && !(end > start)) {
            SetDlgItemText(IDC_PMW_START, shownValue(m_timeDef, start));
            SetDlgItemText(IDC_PMW_END, shownValue(m_timeDef, end));
            AfxMessageBox(IDS_PMW_WINDOW_EMPTY, MB_OK);
            m_bChanged = true;
            return false;
        }
        // The detector takes an end at or before the start as no window: the run's end stands for none.
        if (end == kUnsetTime)
            m_pSheet->m_pTarnwick->windowEnd = runEnd;
    } else {
        m_pSheet->m_inhibit.Apply(m_pSheet->m_pParams->events, m_start, m_end, runEnd);
    }
    m_pSheet->m_nReintegrate = 1;
    // Values belonging to the former range must not be carried over to the new one, so both are
    // unset for the next integration.
    if (!m_pSheet->Use30XPolicy()) {
        m_pSheet->PeakWidth() = kUnsetTime;
        m_pSheet->Threshold() = kUnsetTime;
    }
    return true;
}

// ---- Page 4pt5: the peak width and threshold found

IMPLEMENT_DYNAMIC(PMWizardPage4pt5, PMWizardPreviewPage)

PMWizardPage4pt5::PMWizardPage4pt5() : PMWizardPreviewPage(IDD_PMW_FOUND_WIDTH, IDC_PMW_FOUND_PLOT, false) {}

// The integration has to come first: FoundPeakWidth and FoundThreshold are read from the sheet
// after it.
BOOL PMWizardPage4pt5::OnSetActive()
{
    if (m_pSheet != nullptr) {
        m_pSheet->PreviewIntegrate(m_pGraphic, false);
        // These are copies, so the shorter number formats apply to this page alone and leave the
        // shared field definitions untouched.
        FieldDef width = wizardClassicDef(29045), threshold = wizardClassicDef(29044);
        width.decimals = 2;
        threshold.decimals = 3;
        SetDlgItemText(IDC_PMW_FOUND_WIDTH, shownValue(width, m_pSheet->FoundPeakWidth()));
        SetDlgItemText(IDC_PMW_FOUND_THRESHOLD, shownValue(threshold, m_pSheet->FoundThreshold()));
    }
    return PMWizardPreviewPage::OnSetActive();
}

LRESULT PMWizardPage4pt5::OnWizardBack()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    FullView();
    return 0;
}

LRESULT PMWizardPage4pt5::OnWizardNext()
{
    FullView();
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// ---- Page 5: minimum area and height

IMPLEMENT_DYNAMIC(PMWizardPage5, PMWizardPreviewPage)

BEGIN_MESSAGE_MAP(PMWizardPage5, PMWizardPreviewPage)
ON_BN_CLICKED(IDC_PMW_USE_MIN_AREA, &PMWizardPage5::OnMinAreaClicked)
ON_BN_CLICKED(IDC_PMW_USE_MIN_HEIGHT, &PMWizardPage5::OnMinHeightClicked)
ON_BN_CLICKED(IDC_PMW_INTEGRATE, &PMWizardPage5::OnIntegrate)
ON_EN_CHANGE(IDC_PMW_MIN_AREA, &PMWizardPage5::OnValueTyped)
ON_EN_CHANGE(IDC_PMW_MIN_HEIGHT, &PMWizardPage5::OnValueTyped)
ON_NOTIFY(WizardPreviewPlot::NotifyPeakPicked, IDC_PMW_MIN_SIZE_PLOT, &PMWizardPage5::OnPeakPicked)
END_MESSAGE_MAP()

PMWizardPage5::PMWizardPage5() : PMWizardPreviewPage(IDD_PMW_MIN_SIZE, IDC_PMW_MIN_SIZE_PLOT, true) {}

// A limit of 0 means that the limit is not used: its box starts unchecked and its field disabled.
BOOL PMWizardPage5::OnInitDialog()
{
    // Filling the fields sends change notices as typing does; while this is set, OnValueTyped
    // ignores them, so loading does not count as an edit.
    m_bLoading = true;
    const BOOL result = PMWizardPreviewPage::OnInitDialog();
    if (m_pSheet != nullptr) {
        const double area = m_pSheet->IsTarnwick() ? m_pSheet->m_pTarnwick->minArea : m_pSheet->m_pParams->minArea;
        const double height =
            m_pSheet->IsTarnwick() ? m_pSheet->m_pTarnwick->minHeight : m_pSheet->m_pParams->minHeight;
        CheckDlgButton(IDC_PMW_USE_MIN_AREA, area != 0.0 ? 1 : 0);
        GetDlgItem(IDC_PMW_MIN_AREA)->EnableWindow(area != 0.0);
        CheckDlgButton(IDC_PMW_USE_MIN_HEIGHT, height != 0.0 ? 1 : 0);
        GetDlgItem(IDC_PMW_MIN_HEIGHT)->EnableWindow(height != 0.0);
        GetDlgItem(IDC_PMW_INTEGRATE)->EnableWindow(m_pSheet->m_nReintegrate != 0);
        m_pSheet->PreviewIntegrate(m_pGraphic, false);
    }
    m_bLoading = false;
    return result;
}

// One pair of fields serves both detectors: the record and the definitions are chosen together,
// because a definition locates its value only within its own record type.
void PMWizardPage5::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPreviewPage::DoDataExchange(pDX);
    if (m_pSheet == nullptr)
        return;
    const bool tarnwick = m_pSheet->IsTarnwick();
    void* record = tarnwick ? static_cast<void*>(m_pSheet->m_pTarnwick) : static_cast<void*>(m_pSheet->m_pParams);
    const FieldDef& area = tarnwick ? wizardTarnwickDef(29058) : wizardClassicDef(29042);
    const FieldDef& height = tarnwick ? wizardTarnwickDef(29059) : wizardClassicDef(29043);
    const std::pair<int, const FieldDef*> fields[] = {{IDC_PMW_MIN_AREA, &area}, {IDC_PMW_MIN_HEIGHT, &height}};
    // When saving, a disabled field is not read; its limit is stored as 0, which switches it off
    // whatever text is still shown.
    for (const auto& [id, def] : fields) {
        if (!pDX->m_bSaveAndValidate || GetDlgItem(id)->IsWindowEnabled())
            DDX_Field(pDX, id, *def, record);
        else
            *static_cast<double*>(def->GetDataPtr(record)) = 0.0;
    }
}

// Stores nothing itself: callers run UpdateData(TRUE) first when fields may have changed.
void PMWizardPage5::integrateNow()
{
    const int selected = m_pGraphic != nullptr ? m_pGraphic->selectedPeak : -1;
    const Peaks* peaks = m_pSheet->m_pPreview != nullptr ? &m_pSheet->m_pPreview->peaks : nullptr;
    const bool remember = peaks != nullptr && selected >= 0 && size_t(selected) < peaks->size();
    // The peak is remembered by its retention time because its index holds only for the old list.
    // With peaks at 1.2, 3.4 and 5.6 and the last one selected (index 2), a limit that drops the
    // first leaves 5.6 at index 1. If no peak has exactly that time, the selection is not set
    // here.
    const double time = remember ? (*peaks)[size_t(selected)].retentionTime : 0.0;
    m_pSheet->PreviewIntegrate(m_pGraphic, true);
    m_pSheet->m_nReintegrate = 0;
    GetDlgItem(IDC_PMW_INTEGRATE)->EnableWindow(FALSE);
    if (remember && m_pGraphic != nullptr)
        for (size_t i = 0; i < m_pSheet->m_pPreview->peaks.size(); ++i)
            if (m_pSheet->m_pPreview->peaks[i].retentionTime == time) {
                m_pGraphic->selectedPeak = int(i);
                break;
            }
    if (WizardPreviewPlot* plot = Plot())
        plot->Redraw();
}

// Also enables the field according to its box, which decides whether DoDataExchange reads it or
// stores 0.
void PMWizardPage5::suggest(int checkId, int editId, bool area)
{
    const bool checked = IsDlgButtonChecked(checkId) != 0;
    GetDlgItem(editId)->EnableWindow(checked);
    double value = 0.0;
    const int selected = m_pGraphic != nullptr ? m_pGraphic->selectedPeak : -1;
    const Peaks& peaks = m_pSheet->m_pPreview->peaks;
    if (checked && selected >= 0 && size_t(selected) < peaks.size()) {
        QString message;
        value = area ? Proc::ComputeMinArea(peaks[size_t(selected)], message)
                     : Proc::ComputeMinHeight(peaks[size_t(selected)], message);
        // No limit could be computed from the peak, so the field gets 0, meaning no limit.
        if (value == kUnsetTime)
            value = 0.0;
    }
    const bool tarnwick = m_pSheet->IsTarnwick();
    const FieldDef& def = area ? (tarnwick ? wizardTarnwickDef(29058) : wizardClassicDef(29042))
                               : (tarnwick ? wizardTarnwickDef(29059) : wizardClassicDef(29043));
    const CString text = def.DoubleToString(value);
    CString current;
    // Setting the text sends a change notice, and OnValueTyped then raises the flag. Writing only
    // a different text keeps an unchanged suggestion from causing an integration.
    GetDlgItemText(editId, current);
    if (current != text)
        SetDlgItemText(editId, text);
}

// The flag tested here is normally raised by suggest itself, through the change notice of the
// field it fills. Unchecking the box disables the field, and the save then stores 0.
void PMWizardPage5::OnMinAreaClicked()
{
    suggest(IDC_PMW_USE_MIN_AREA, IDC_PMW_MIN_AREA, true);
    if (m_pSheet->m_nReintegrate != 0 && UpdateData(TRUE))
        integrateNow();
}

void PMWizardPage5::OnMinHeightClicked()
{
    suggest(IDC_PMW_USE_MIN_HEIGHT, IDC_PMW_MIN_HEIGHT, false);
    if (m_pSheet->m_nReintegrate != 0 && UpdateData(TRUE))
        integrateNow();
}

void PMWizardPage5::OnValueTyped()
{
    if (m_bLoading || m_pSheet == nullptr)
        return;
    m_pSheet->m_nReintegrate = 1;
    GetDlgItem(IDC_PMW_INTEGRATE)->EnableWindow(TRUE);
}

void PMWizardPage5::OnIntegrate()
{
    if (m_pSheet->m_nReintegrate != 0 && UpdateData(TRUE))
        integrateNow();
}

// Both limits are suggested before the single integration, so it sees the two together. If nothing
// is pending, or the save fails, the plot is just redrawn to show the new selection.
void PMWizardPage5::OnPeakPicked(NMHDR*, LRESULT*)
{
    suggest(IDC_PMW_USE_MIN_AREA, IDC_PMW_MIN_AREA, true);
    suggest(IDC_PMW_USE_MIN_HEIGHT, IDC_PMW_MIN_HEIGHT, false);
    if (m_pSheet->m_nReintegrate != 0 && UpdateData(TRUE))
        integrateNow();
    else if (WizardPreviewPlot* plot = Plot())
        plot->Redraw();
}

// Catches up on an integration left pending by an earlier page, such as new times from page 4.
BOOL PMWizardPage5::OnSetActive()
{
    if (m_pSheet != nullptr && m_pSheet->m_nReintegrate != 0)
        integrateNow();
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return PMWizardPreviewPage::OnSetActive();
}

LRESULT PMWizardPage5::OnWizardBack()
{
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    if (m_pSheet->m_nReintegrate != 0)
        integrateNow();
    FullView();
    // Raised again after the integration above, so that page 4 integrates when it becomes active.
    m_pSheet->m_nReintegrate = 1;
    // Back to the start and end, past the values found: they are found again from there.
    return IDD_PMW_START_END;
}

// Limits typed but not yet integrated are applied here, so the preview matches the parameters when
// the page is left.
LRESULT PMWizardPage5::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    if (m_pSheet->m_nReintegrate != 0)
        integrateNow();
    FullView();
    return 0;
}
