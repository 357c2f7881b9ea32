/*
 * Ties a peak to a component of the LC method and renames that component or adds a new one. The
 * constructor finds the match, OnInitDialog shows it, and OnOK reads the fields back, has refusal
 * check them and only then lets changeComponents write the method. The method is decoded afresh at
 * each step, while m_matched stays an index from the constructor's decoding, so the order of the
 * components must not change while the dialog is open.
 */
#include "EditPeakNameDlg.h"

#include <base/data/FieldDef.h>
#include <cmath>
#include <cstdlib>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <resources/chromedit_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>

namespace {

// Two components closer than this stand at one time.
constexpr double kNamePeakSameTime = 0.001;
// A new component's window, in percent of its time either side.
constexpr double kNamePeakWindowPercent = 5.0;

// False leaves the caller without components to work on: no document, no method, a method of
// another class or one that fails to decode.
bool lcComponents(const ReviewDoc* doc, ProcMethParams& params)
{
    return doc != nullptr && doc->m_pProcMeth != nullptr &&
           doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)) &&
           ProcMethParams::Decode(*doc->m_pProcMeth, params) == 0;
}

} // namespace

EditPeakNameDlg::EditPeakNameDlg(CWnd* parent, ReviewDoc* doc, const Peak& peak, bool windowsShown,
                                 bool windowsLocked)
    : MDialog(IDD_EDIT_PEAK_NAME, parent), showWindows(windowsShown), m_doc(doc), m_startName(peak.name),
      m_startTime(peak.retentionTime), m_windowsShown(windowsShown), m_windowsLocked(windowsLocked),
      m_noCalibration(doc == nullptr || (!doc->CanCalibrateEntry() && !doc->CanQuantitateEntry()))
{
    ProcMethParams params;
    if (!lcComponents(doc, params))
        return;
    // The whole list is searched by name before any time is looked at, so a component of the same
    // name wins over one that merely stands at the peak's time. An unnamed peak skips this pass.
    for (int i = 0; i < int(params.components.size()) && m_matched < 0; ++i)
        if (!peak.name.IsEmpty() && params.components[size_t(i)].name.CompareNoCase(peak.name) == 0)
            m_matched = i;
    // The first component in reach wins: for a peak at 5.2000 a component at 5.2005 matches, one
    // at 5.2020 does not.
    for (int i = 0; i < int(params.components.size()) && m_matched < 0; ++i)
        if (std::abs(params.components[size_t(i)].retentionTime - peak.retentionTime) < kNamePeakSameTime)
            m_matched = i;
    // From here the component's own name and time are the starting values, so OnOK measures a
    // change against the method rather than the peak.
    if (m_matched >= 0) {
        m_startName = params.components[size_t(m_matched)].name;
        m_startTime = params.components[size_t(m_matched)].retentionTime;
    }
}

EditPeakNameDlg::~EditPeakNameDlg() = default;

BOOL EditPeakNameDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    SetDlgItemText(IDC_PEAK_NAME, m_startName);
    CString time;
    time.Format("%.3f", m_startTime);
    SetDlgItemText(IDC_PEAK_NAME_TIME, time);
    // A component's own time is changed in the method, not here.
    GetDlgItem(IDC_PEAK_NAME_TIME)->EnableWindow(m_matched < 0);
    CheckDlgButton(IDC_PEAK_NAME_WINDOWS, m_windowsShown ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_PEAK_NAME_WINDOWS)->EnableWindow(!m_windowsLocked);
    GetDlgItem(IDC_PEAK_NAME_CALIBRATE)->EnableWindow(!m_noCalibration);
    GotoDlgCtrl(GetDlgItem(IDC_PEAK_NAME));
    // FALSE because the focus has been set by hand; TRUE would let the dialog move it to its
    // default control.
    return FALSE;
}

// Sets `field` ahead of each check, so on a refusal it names the control to return to.
int EditPeakNameDlg::refusal(const CString& name, double time, int& field) const
{
    ProcMethParams params;
    lcComponents(m_doc, params);
    field = IDC_PEAK_NAME;
    if (name.IsEmpty())
        return IDS_PEAK_NAME_EMPTY;
    field = IDC_PEAK_NAME_TIME;
    // Written as a negation so that a NaN, which strtod accepts, is refused as well.
    if (time == FieldDef::kUnsetDouble || !(time > 0.0))
        return IDS_PEAK_NAME_NO_TIME;
    for (int i = 0; i < int(params.components.size()); ++i) {
        const Component& c = params.components[size_t(i)];
        // The matched component is skipped, or its own name would count as taken. Names differing
        // only in case are the same name.
        if (i != m_matched && c.name.CompareNoCase(name) == 0) {
            field = IDC_PEAK_NAME;
            return IDS_PEAK_NAME_TAKEN;
        }
        // Times are compared only for a new component; a rename leaves the time as it is.
        if (i != m_matched && m_matched < 0 && std::abs(c.retentionTime - time) < kNamePeakSameTime)
            return IDS_PEAK_NAME_TIME_TAKEN;
    }
    return 0;
}

void EditPeakNameDlg::OnOK()
{
    CString name, timeText;
    GetDlgItemText(IDC_PEAK_NAME, name);
    GetDlgItemText(IDC_PEAK_NAME_TIME, timeText);
    name.Trim();
    timeText.Trim();
    char* end = nullptr;
    double time = std::strtod(timeText.GetString(), &end);
    // The whole text must be a number: "5.2x" stops at the x and counts as no time, which refusal
    // then reports.
    if (timeText.IsEmpty() || end == nullptr || *end != '\0')
        time = FieldDef::kUnsetDouble;
    const bool windows =
        m_windowsLocked ? m_windowsShown : IsDlgButtonChecked(IDC_PEAK_NAME_WINDOWS) == BST_CHECKED;
    const bool calibrate = !m_noCalibration && IsDlgButtonChecked(IDC_PEAK_NAME_CALIBRATE) == BST_CHECKED;
    // The time matters only without a match, and a change of case alone is no new name: "caffeine"
    // for "Caffeine" leaves the method untouched.
    const bool changed = name.CompareNoCase(m_startName) != 0 || (m_matched < 0 && time != m_startTime);
    if (!changed && windows == m_windowsShown) {
        AfxMessageBox(IDS_PEAK_NAME_UNCHANGED, MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_PEAK_NAME));
        return;
    }
    if (changed) {
        int field = 0;
        if (const int why = refusal(name, time, field); why != 0) {
            AfxMessageBox(kw::res::StringId(why), MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(field));
            return;
        }
        if (!changeComponents(name, time))
            return MDialog::OnCancel();
    }
    showWindows = windows;
    if (calibrate) {
        // Asked again now, since the method may just have changed; calibrating goes before
        // quantitating when both are possible.
        if (m_doc->CanCalibrateEntry())
            m_doc->Calibrate();
        else if (m_doc->CanQuantitateEntry())
            m_doc->Quantitate();
    }
    MDialog::OnOK();
}

bool EditPeakNameDlg::changeComponents(const CString& name, double time)
{
    ProcMethParams params;
    if (!lcComponents(m_doc, params))
        return false;
    CWaitCursor wait;
    if (m_matched >= 0) {
        params.components[size_t(m_matched)].name = name;
        renamed = true;
    } else {
        Component added;
        added.name = name;
        added.retentionTime = time;
        // A component at 8.0 gets a window of 8.0 * 5 / 100 = 0.4.
        added.windowAbsolute = time * kNamePeakWindowPercent / 100.0;
        params.components.push_back(added);
        // The local component hides the member of the same name, hence `this`.
        this->added = true;
    }
    // Written back before the hints, so views that read the method on being told find the new
    // components.
    params.Encode(*m_doc->m_pProcMeth);
    if (m_doc->m_pModFlags != nullptr)
        m_doc->m_pModFlags->SetModified(3);
    m_doc->UpdateAllViews(nullptr, reviewhint::kMethodChanged, m_doc->m_pModFlags);
    m_doc->UpdateAllViews(nullptr, reviewhint::kComponents);
    // The calibration keeps one curve per component.
    if (m_doc->SyncCalCurvesToComponents())
        m_doc->UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
    // The selections come last, once the views have been told of the components and curves among
    // which they look up the name.
    m_doc->UpdateAllViews(nullptr, reviewhint::kComponentSelected, name);
    m_doc->UpdateAllViews(nullptr, reviewhint::kSelectCurveByName, name);
    return true;
}
