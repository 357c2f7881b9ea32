/*
 * Edits the calibration and broad-window fields of a GPC method, with the method itself as the
 * store: the exchanges read and write its fields through the wizard field definitions, and the
 * pages keep no copies. The calibration page decides the type, fit and option, and the option then
 * decides the texts of the broad-window page. That page's Next names the peaks of a broad
 * standard, or places one broad component from the window and jumps past the optional pages. With
 * another kind of method the exchanges do nothing beyond the base class's part.
 */
#include "PMWizardGpcPages.h"

#include "ProcMethWizard.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethGPC.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>

namespace {

constexpr double kGpcUnset = FieldDef::kUnsetDouble;
constexpr int kGpcPagesOptionGpc = 4;
constexpr int kGpcPagesOptionLs = 11;
constexpr int kBroadComponentType = 13;
// The calibration option under which the user types the calibration value; with the others the
// field is disabled.
constexpr int kGivenValueOption = 2;
constexpr int kUniversalCalibration = 2;

// Null without a sheet or when the method is not a GPC method, so callers test the result before
// using it.
ProcMethGPC* gpcMethod(const ProcMethWizard* sheet)
{
    return sheet != nullptr ? dynamic_cast<ProcMethGPC*>(sheet->m_pMethod) : nullptr;
}

const FieldDef& gpcDef(int id)
{
    // The id must be one of the wizard's field definitions, because the result is dereferenced
    // unchecked.
    return *ProcMethGPC::GetWizardFieldDefs().GetDef(id);
}

bool gpcProjectHas(int option)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->HasOption(option);
}

// The value of the entry a drop-down list shows, by the field's enumeration; false when none is chosen.
bool gpcChosenValue(CWnd& page, int comboId, int fieldId, int& value)
{
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(comboId));
    if (combo == nullptr || combo->GetCurSel() < 0)
        return false;
    CString text;
    // Goes by the entry's text and not its position, so the order of the list does not matter.
    combo->GetLBText(combo->GetCurSel(), text);
    return gpcDef(fieldId).GetEnumDefs().GetValue(text, value);
}

void gpcShowValue(CWnd& page, int comboId, int fieldId, int value)
{
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(comboId));
    // A value without a text in the enumeration leaves the selection unchanged.
    const CString* text = gpcDef(fieldId).GetEnumDefs().GetText(value);
    if (combo != nullptr && text != nullptr)
        combo->SelectString(-1, *text);
}

// A broad standard is sample type 4 or 5.
} // namespace

// ---- Page 13: calibration

IMPLEMENT_DYNAMIC(PMWizardPage13, PMWizardPage)

BEGIN_MESSAGE_MAP(PMWizardPage13, PMWizardPage)
ON_CBN_SELCHANGE(IDC_PMW_CALIBRATION_TYPE, &PMWizardPage13::OnCalibrationTypeChanged)
ON_CBN_SELCHANGE(IDC_PMW_CALIBRATION_OPTION, &PMWizardPage13::OnCalibrationOptionChanged)
END_MESSAGE_MAP()

PMWizardPage13::PMWizardPage13() : PMWizardPage(IDD_PMW_CALIBRATION) {}

BOOL PMWizardPage13::OnInitDialog()
{
    const bool brief = Environment::IsTolvane2();
    if (brief)
        SetDlgItemText(IDC_PMW_CALIBRATION_VALUE_LABEL, Resources::string(IDS_PMW_CALIBRATION_VALUE_BRIEF));
    // Set here because the code below needs the sheet, while the base class's OnInitDialog runs
    // last.
    m_pSheet = dynamic_cast<ProcMethWizard*>(GetParent());
    ProcMethGPC* method = gpcMethod(m_pSheet);
    if (method != nullptr) {
        for (const int id : {IDC_PMW_CALIBRATION_TYPE, IDC_PMW_CALIBRATION_FIT, IDC_PMW_CALIBRATION_OPTION})
            if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id)))
                FillCombo(*combo, gpcDef(id == IDC_PMW_CALIBRATION_TYPE  ? 31162
                                         : id == IDC_PMW_CALIBRATION_FIT ? 31163
                                                                          : 31164));
        // A new method of a project that measures viscosity or light scattering calibrates universally.
        if ((gpcProjectHas(kGpcPagesOptionGpc) || gpcProjectHas(kGpcPagesOptionLs)) && !m_pSheet->m_bEditing) {
            // Written to the method before the base call, so that the first exchange already shows
            // these choices in the lists.
            method->calibrationKind = kUniversalCalibration;
            method->calibrationOption = kGivenValueOption;
        }
        const bool given = method->calibrationOption == kGivenValueOption;
        EnableControl(IDC_PMW_CALIBRATION_VALUE, given);
        EnableControl(IDC_PMW_CALIBRATION_VALUE_LABEL, given);
    }
    if (brief) {
        for (const int id : {IDC_PMW_CALIBRATION_OPTION_LABEL, IDC_PMW_CALIBRATION_OPTION}) {
            EnableControl(id, false);
            ShowControl(id, false);
        }
    }
    // Last on purpose: its exchange selects entries in the drop-down lists, which have to be
    // filled by then.
    return PMWizardPage::OnInitDialog();
}

void PMWizardPage13::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    ProcMethGPC* method = gpcMethod(m_pSheet);
    if (method == nullptr)
        return;
    DDX_CBField(pDX, IDC_PMW_CALIBRATION_TYPE, gpcDef(31162), method);
    DDX_CBField(pDX, IDC_PMW_CALIBRATION_FIT, gpcDef(31163), method);
    // The brief form hides this list, so it is left out of the exchange and the method keeps the
    // option it has.
    if (!Environment::IsTolvane2())
        DDX_CBField(pDX, IDC_PMW_CALIBRATION_OPTION, gpcDef(31164), method);
    DDX_Field(pDX, IDC_PMW_CALIBRATION_VALUE, gpcDef(31165), method);
}

BOOL PMWizardPage13::OnKillActive()
{
    // Leaving in either direction goes through this exchange; a refused value returns FALSE and
    // keeps the page active.
    return UpdateData(TRUE);
}

void PMWizardPage13::OnCalibrationOptionChanged()
{
    ProcMethGPC* method = gpcMethod(m_pSheet);
    int option = 0;
    if (method == nullptr || !gpcChosenValue(*this, IDC_PMW_CALIBRATION_OPTION, 31164, option))
        return;
    const bool given = option == kGivenValueOption;
    EnableControl(IDC_PMW_CALIBRATION_VALUE, given);
    EnableControl(IDC_PMW_CALIBRATION_VALUE_LABEL, given);
    if (!given) {
        // When the value is no longer typed it goes back to 1.0, in the method and in the disabled
        // field alike, so the next exchange reads the same number.
        method->calibrationValue = 1.0;
        SetDlgItemText(IDC_PMW_CALIBRATION_VALUE, gpcDef(31165).DoubleToString(1.0));
    }
}

void PMWizardPage13::OnCalibrationTypeChanged()
{
    ProcMethGPC* method = gpcMethod(m_pSheet);
    int kind = 0;
    if (method == nullptr || !gpcChosenValue(*this, IDC_PMW_CALIBRATION_TYPE, 31162, kind))
        return;
    // The kept calibration was made for the other type: changing it is asked.
    if (kind == method->calibrationKind || !m_pSheet->m_bEditing || !m_pSheet->m_bKeepCalibration)
        return;
    // Cancel is the default button. It leaves the method alone and puts the list back on the other
    // of the two types: after choosing 2 it shows 1 again.
    if (AfxMessageBox(Resources::string(IDS_PMW_CALIBRATION_TYPE_CHANGE),
                      MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) == IDOK)
        method->calibrationKind = kind;
    else
        gpcShowValue(*this, IDC_PMW_CALIBRATION_TYPE, 31162, kind == 1 ? 2 : 1);
}

LRESULT PMWizardPage13::OnWizardBack()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

// ---- Page 14: the broad peak's window

IMPLEMENT_DYNAMIC(PMWizardPage14, PMWizardPage)

PMWizardPage14::PMWizardPage14() : PMWizardPage(IDD_PMW_BROAD_WINDOW) {}

BOOL PMWizardPage14::OnSetActive()
{
    if (const ProcMethGPC* method = gpcMethod(m_pSheet)) {
        // Looked up at each activation, since the option can be changed by going back to the
        // calibration page.
        const bool standard = method->calibrationOption == 1;
        SetDlgItemText(IDC_PMW_BROAD_TEXT_1, Resources::string(standard ? IDS_PMW_BROAD_TEXT_STANDARD_1
                                                                          : IDS_PMW_BROAD_TEXT_GIVEN_1));
        SetDlgItemText(IDC_PMW_BROAD_TEXT_2, Resources::string(standard ? IDS_PMW_BROAD_TEXT_STANDARD_2
                                                                          : IDS_PMW_BROAD_TEXT_GIVEN_2));
    }
    return PMWizardPage::OnSetActive();
}

void PMWizardPage14::DoDataExchange(CDataExchange* pDX)
{
    PMWizardPage::DoDataExchange(pDX);
    ProcMethGPC* method = gpcMethod(m_pSheet);
    if (method == nullptr)
        return;
    DDX_Field(pDX, IDC_PMW_BROAD_START, gpcDef(31166), method);
    DDX_Field(pDX, IDC_PMW_BROAD_END, gpcDef(31167), method);
    // Checked only when both ends are given, on the values just exchanged into the method. Equal
    // ends are refused too: 12 to 12 is an empty window.
    if (pDX->m_bSaveAndValidate && method->windowStart != kGpcUnset && method->windowEnd != kGpcUnset &&
        method->windowEnd <= method->windowStart) {
        MessageBox(Resources::format(IDS_PMW_BROAD_WINDOW_EMPTY, gpcDef(31166).DoubleToString(method->windowStart),
                                     gpcDef(31167).DoubleToString(method->windowEnd)),
                   Resources::string(IDS_PMW_START_END_CAPTION), MB_ICONWARNING);
        pDX->PrepareEditCtrl(IDC_PMW_BROAD_END);
        pDX->Fail();
    }
}

LRESULT PMWizardPage14::OnWizardBack()
{
    // Back also needs a valid window, so an empty one cannot be left behind in the method.
    if (!UpdateData(TRUE))
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return 0;
}

void PMWizardPage14::PlaceBroadComponent(ProcMethGPC& method) const
{
    double s0 = kGpcUnset, e0 = kGpcUnset;
    // Fallback limits for an end the user left unset: the window of the sheet's other parameter
    // set, or else the inhibited stretches, where the usable part begins as the start one stops
    // and ends as the end one begins.
    if (m_pSheet->IsTarnwick()) {
        s0 = m_pSheet->m_pTarnwick->windowStart;
        e0 = m_pSheet->m_pTarnwick->windowEnd;
    } else {
        if (m_pSheet->m_inhibit.start.present)
            s0 = m_pSheet->m_inhibit.start.stop;
        if (m_pSheet->m_inhibit.end.present)
            e0 = m_pSheet->m_inhibit.end.time;
    }
    // The caller has made sure that there is a chromatogram with values; with none, size() - 1
    // would wrap round to a huge number.
    const Chrom2D& chrom = *m_pSheet->m_pChrom;
    const double first = chrom.startTime;
    // The time of the last point: a start of 0, an interval of 0.5 and 41 values give 20.
    const double last = chrom.startTime + chrom.sampleInterval * double(chrom.values.size() - 1);
    // Each end is settled on its own, first the typed value, then the fallback, then the
    // chromatogram's edge, so a typed start can go with the data's own end.
    const double d = method.windowStart != kGpcUnset ? method.windowStart : s0 != kGpcUnset ? s0 : first;
    const double e = method.windowEnd != kGpcUnset ? method.windowEnd : e0 != kGpcUnset ? e0 : last;
    BroadComponent component;
    component.name = Resources::string(IDS_PMW_BROAD_COMPONENT_NAME);
    component.componentType = kBroadComponentType;
    // The component sits in the middle of the window: 10 to 20 gives a retention time of 15 and a
    // window of (15 - 10) / 2 = 2.5.
    component.retentionTime = (d + e) / 2.0;
    component.window = (component.retentionTime - d) / 2.0;
    method.broadComponents.push_back(component);
}

LRESULT PMWizardPage14::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    ProcMethGPC* method = gpcMethod(m_pSheet);
    if (method == nullptr)
        return 0;
    if (m_pSheet->IsBroadStandardSample()) {
        // The standard's peaks become its broad components on the next page, each under a name.
        m_pSheet->AutoNamePeaks();
        return 0;
    }
    // Placed only when the method has no broad component yet, so going back and pressing Next
    // again does not add a second one.
    if (method->broadComponents.empty() && m_pSheet->m_pChrom != nullptr && !m_pSheet->m_pChrom->values.empty())
        PlaceBroadComponent(*method);
    // Returns a page id, which makes the wizard jump there, where the 0 returned for a broad
    // standard goes to the page that follows.
    return LRESULT(m_pSheet->PastOptionalPagesId());
}
