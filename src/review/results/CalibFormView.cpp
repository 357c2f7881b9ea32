/*
 * Shows the calibration record and the fit of the current curve, and keeps the document's current
 * curve in step with the selector, the components chosen and the selected peak. The views talk
 * through document hints: OnUpdate sorts the incoming ones, and the form sends the curve hint
 * after it changes the curve. The state they share lies in the document: m_pCurve, m_bCurveChanged
 * for a curve chosen by reference, and m_bCurveStale for point edits not fitted yet. Before moving
 * to a different curve, the selection paths go through fitPendingEdits, which another view can
 * refuse.
 */
#include "CalibFormView.h"

#include "CalibCurveFigures.h"
#include "CalibPeakCurve.h"
#include "CalibWindowState.h"
#include "CurveRefDlg.h"
#include "DefaultPeakDlg.h"

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/CalCurveLC.h>
#include <model/data/Calib.h>
#include <model/data/CalibChannel.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <resources/calibwindow_ids.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>

#include <iterator>

IMPLEMENT_DYNCREATE(CalibFormView, MFormView)

BEGIN_MESSAGE_MAP(CalibFormView, MFormView)
ON_CBN_SELCHANGE(IDC_CALIB_CURVE, &CalibFormView::OnCurveSelected)
END_MESSAGE_MAP()

namespace {

struct FieldControl
{
    UINT control;
    int field;
};

constexpr FieldControl kCalibControls[] = {
    {IDC_CALIB_CHANNEL, 31442}, {IDC_CALIB_CREATED_BY, 31443}, {IDC_CALIB_COMMENTS, 31444}};
constexpr FieldControl kCurveControls[] = {
    {IDC_CALIB_FIT_TYPE, 31471}, {IDC_CALIB_R, 31472},       {IDC_CALIB_R_SQUARED, 31475},
    {IDC_CALIB_COEFF_A, 31693},  {IDC_CALIB_COEFF_B, 31694}, {IDC_CALIB_COEFF_C, 31513},
    {IDC_CALIB_POINT_COUNT, 31492}};

// The offer of a peak's curve shows a dialog; the hints it sends on must not offer it again.
bool calibFormOffering = false;

// An id that the field definitions do not know gives empty text.
CString fieldText(const FieldDefs& fields, int id, const void* record)
{
    CString text;
    if (const int index = fields.Find(id); index >= 0)
        fields[index].Get(record, text);
    return text;
}

} // namespace

CalibFormView::CalibFormView() : MFormView(IDD_CALIB_FORM) {}
CalibFormView::~CalibFormView() = default;

ReviewDoc* CalibFormView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

CComboBox* CalibFormView::selector() const
{
    return DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_CALIB_CURVE));
}

void CalibFormView::fillSelector()
{
    CComboBox* combo = selector();
    const ReviewDoc* doc = document();
    if (combo == nullptr || doc == nullptr)
        return;
    combo->ResetContent();
    if (doc->m_pCalib != nullptr && !calibwindow::IsGpc(*doc))
        for (const CalCurve& curve : doc->m_pCalib->curves)
            combo->AddString(curve.name);
    showCurrentInSelector();
}

void CalibFormView::showCurrentInSelector()
{
    CComboBox* combo = selector();
    const ReviewDoc* doc = document();
    if (combo == nullptr || doc == nullptr)
        return;
    int line = -1;
    // The curve's position in the calibration's vector serves as its line, so the selector must
    // list the curves in vector order. The pointer has to lie in that same vector. With no current
    // curve, -1 clears the selection.
    if (const CalCurve* current = calibwindow::CurrentCurve(*doc))
        line = int(current - doc->m_pCalib->curves.data());
    combo->SetCurSel(line);
}

void CalibFormView::chooseCurveOfNewCalibration(const CString& rememberedName)
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    // A GPC calibration has its one curve; a selector would offer nothing to choose.
    if (CWnd* combo = selector())
        combo->ShowWindow(doc->m_pCalib != nullptr && calibwindow::IsGpc(*doc) ? SW_HIDE : SW_SHOW);
    if (CWnd* label = GetDlgItem(IDC_CALIB_CURVE_LABEL))
        label->ShowWindow(doc->m_pCalib != nullptr && calibwindow::IsGpc(*doc) ? SW_HIDE : SW_SHOW);
    // The choice is carried over by name, since a pointer to a curve of one calibration means
    // nothing in another.
    const CString previous = doc->m_pCurve != nullptr ? doc->m_pCurve->name : CString();
    doc->m_pCurve = nullptr;
    doc->m_bCurveChanged = 0;
    doc->m_bCurveStale = 0;
    if (doc->m_pCalib != nullptr && !doc->m_pCalib->curves.empty()) {
        // The first curve is the fallback, the curve of the previous name comes first, and the
        // remembered name is tried next. With curves A, B and C, previous B and remembered C give
        // B; if the previous name is X, C is chosen.
        CalCurve* chosen = &doc->m_pCalib->curves.front();
        if (!calibwindow::IsGpc(*doc)) {
            if (CalCurve* same = previous.IsEmpty() ? nullptr : doc->m_pCalib->Find(previous))
                chosen = same;
            else if (CalCurve* named = rememberedName.IsEmpty() ? nullptr : doc->m_pCalib->Find(rememberedName))
                chosen = named;
        }
        doc->m_pCurve = chosen;
    }
    fillSelector();
}

void CalibFormView::OnInitialUpdate()
{
    // The current curve must be set before showFields reads it.
    chooseCurveOfNewCalibration(CString());
    MFormView::OnInitialUpdate();
    showFields();
}

bool CalibFormView::fitPendingEdits(CView* sender)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || doc->m_bCurveStale == 0)
        return true;
    CWaitCursor wait;
    // The answer starts as consent, so silence counts as a yes and one view setting it to 0 is
    // enough to refuse. The sender is left out of the round.
    reviewhint::Query consent(1);
    doc->UpdateAllViews(sender, reviewhint::kCommitCalibrationPoints, consent);
    if (consent.value == 0)
        return false;
    // The recalculation comes before the caller moves m_pCurve, while the edited curve is still
    // the current one. After a refusal the stale flag stays set, so the question comes up again at
    // the next change.
    doc->RecalculateCalCurve(true);
    doc->m_bCurveStale = 0;
    return true;
}

void CalibFormView::OnCurveSelected()
{
    ReviewDoc* doc = document();
    CComboBox* combo = selector();
    if (doc == nullptr || combo == nullptr || doc->m_pCalib == nullptr || calibwindow::IsGpc(*doc))
        return;
    if (doc->m_bBusy != 0) {
        // The box already displays the user's pick at this point, so a pick that is not carried
        // out must be set back to the curve still in force.
        showCurrentInSelector();
        return;
    }
    const int line = combo->GetCurSel();
    if (line < 0 || line >= int(doc->m_pCalib->curves.size()))
        return;
    CalCurve* picked = &doc->m_pCalib->curves[std::size_t(line)];
    if (picked == doc->m_pCurve)
        return;
    if (!fitPendingEdits(this)) {
        showCurrentInSelector();
        return;
    }
    doc->m_pCurve = picked;
    doc->m_bCurveChanged = 0;
    doc->m_bCurveStale = 0;
    // Sent without a sender so that this form receives it as well and redraws its fields in
    // OnUpdate.
    doc->UpdateAllViews(nullptr, reviewhint::kCurve, picked);
    if (picked->name.IsEmpty())
        return;
    // The rest of the review follows the component; the form itself may then offer the curve the selected
    // peak refers to.
    const CString name = picked->name;
    // The form leaves itself out of these two hints: its own handlers would search for the curve
    // by name again and make the offer as if the focus had changed. The last hint does come back
    // to it and starts the offer with `focus` false.
    doc->UpdateAllViews(this, reviewhint::kComponentSelected, name);
    doc->UpdateAllViews(this, reviewhint::kSelectCurveByName, name);
    doc->UpdateAllViews(nullptr, reviewhint::kCurveChosen, name);
}

void CalibFormView::selectCurveByName(const CString& name)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || doc->m_pCalib == nullptr || calibwindow::IsGpc(*doc) || name.IsEmpty())
        return;
    // The flag is cleared first and set again if the named component refers to another curve,
    // which ends the call with the curve unchanged. If there is no method or it cannot be decoded,
    // the search by name below goes ahead.
    if (doc->m_bCurveChanged != 0) {
        // A curve chosen by reference stays while the components chosen refer to curves.
        doc->m_bCurveChanged = 0;
        ProcMethParams params;
        if (doc->m_pProcMeth != nullptr && ProcMethParams::Decode(*doc->m_pProcMeth, params) == 0)
            for (const Component& c : params.components)
                if (c.name == name && !c.curveReferenceName.IsEmpty()) {
                    doc->m_bCurveChanged = 1;
                    return;
                }
    }
    CalCurve* found = doc->m_pCalib->Find(name);
    // A name without a curve leaves the current curve and its pending edits alone.
    if (found == nullptr || found == doc->m_pCurve)
        return;
    if (!fitPendingEdits(nullptr))
        return;
    doc->m_pCurve = found;
    doc->m_bCurveChanged = 0;
    doc->UpdateAllViews(nullptr, reviewhint::kCurve, found);
}

void CalibFormView::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (lHint == reviewhint::kCalibration) {
        chooseCurveOfNewCalibration(doc->m_curveName);
        // The form is left out here because chooseCurveOfNewCalibration has already refilled the
        // selector; the fields follow directly below.
        doc->UpdateAllViews(this, reviewhint::kCurve, doc->m_pCurve);
        showFields();
    } else if (auto* curve = reviewhint::kCurve.Read(lHint, pHint)) {
        if (doc->m_pCalib == nullptr)
            return;
        fillSelector();
        if (curve->value == doc->m_pCurve)
            showFields();
        else
            doc->m_bCurveStale = 0;
    } else if (lHint == reviewhint::kCurve) {
        // The curve was dropped.
        fillSelector();
        showFields();
    } else if (auto* byName = reviewhint::kComponentSelected.Read(lHint, pHint)) {
        selectCurveByName(byName->value);
    } else if (auto* focused = reviewhint::kSelectCurveByName.Read(lHint, pHint)) {
        offerCurveOfSelectedPeak(focused->value, true);
    } else if (auto* picked = reviewhint::kCurveChosen.Read(lHint, pHint)) {
        offerCurveOfSelectedPeak(picked->value, false);
    }
}

// Outside the expected MDI frames the window counts as shown. If another window is active, this
// one must be enabled, visible and not minimised, and the active one not maximised; partial
// overlap by a restored window is not looked at.
bool CalibFormView::isShown() const
{
    auto* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame());
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (child == nullptr || main == nullptr)
        return true;
    CMDIChildWnd* active = main->MDIGetActive();
    if (active == child)
        return !child->IsIconic();
    return child->IsWindowEnabled() && !child->IsIconic() && child->IsWindowVisible() && active != nullptr &&
           !active->IsZoomed();
}

// The caller must have checked the document. `byReference` is kept in m_bCurveChanged, which lets
// selectCurveByName hold on to the curve and lets a later offer go through without a dialog.
bool CalibFormView::makeCurrent(CalCurve* curve, bool byReference)
{
    ReviewDoc* doc = document();
    if (curve != doc->m_pCurve && !fitPendingEdits(nullptr))
        return false;
    doc->m_pCurve = curve;
    doc->m_bCurveChanged = byReference ? 1 : 0;
    doc->m_bCurveStale = 0;
    return true;
}

void CalibFormView::offerCurveOfSelectedPeak(const CString& name, bool focus)
{
    ReviewDoc* doc = document();
    if (calibFormOffering || name.IsEmpty() || doc == nullptr || doc->m_pCalib == nullptr ||
        calibwindow::IsGpc(*doc))
        return;
    calibFormOffering = true;
    // The destructor clears the flag on each way out, so an early return cannot block later
    // offers.
    struct Done
    {
        ~Done() { calibFormOffering = false; }
    } done;
    // Visibility matters just for a change of focus; a curve picked in the selector goes on to the
    // question regardless.
    if (focus && !isShown()) {
        // Out of sight the curve follows without asking; the pending edits are fitted all the same, and
        // the views follow too, so that no table edits the new curve's points through the old one's rows.
        if (CalCurve* found = doc->m_pCalib->Find(name); found != nullptr && makeCurrent(found, false))
            doc->UpdateAllViews(nullptr, reviewhint::kCurve, found);
        return;
    }
    calibwindow::PeakCurve peak;
    if (!calibwindow::CurveOfSelectedPeak(*doc, peak))
        return;
    // With the flag set, the current curve was already taken by reference, so the peak's curve is
    // followed without asking again.
    if (doc->m_bCurveChanged == 0) {
        if (doc->m_pCalib->Find(peak.curveName) == doc->m_pCurve)
            return;
        const auto answer = peak.named ? CurveRefDlg(peak.peakName, peak.curveName, this).DoModal()
                                       : DefaultPeakDlg(peak.retentionTime, peak.curveName, this).DoModal();
        if (answer != IDOK) {
            // Declining makes the curve under the component's own name current, and not by
            // reference, so the question can return on the next occasion.
            CalCurve* own = doc->m_pCalib->Find(name);
            if (own != nullptr && makeCurrent(own, false))
                doc->UpdateAllViews(nullptr, reviewhint::kCurve, own);
            return;
        }
    }
    // This has to come before the lookup of the referenced curve, because it may replace m_pCalib;
    // a curve found earlier would belong to the calibration that was left.
    if (!followChannelOfEntry())
        return;
    CalCurve* referenced = doc->m_pCalib->Find(peak.curveName);
    if (referenced == nullptr || !makeCurrent(referenced, true))
        return;
    doc->UpdateAllViews(nullptr, reviewhint::kCurve, referenced);
    // The views may change the current curve while they handle the hint. The form then shows the
    // curve that is current now, not the one it announced.
    if (doc->m_pCurve != referenced) {
        showCurrentInSelector();
        showFields();
    }
}

// True also covers the cases with nothing to switch: no main entry or chromatogram, a channel that
// already fits, or no other calibration in the cache.
bool CalibFormView::followChannelOfEntry()
{
    ReviewDoc* doc = document();
    const RvData* main = doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries);
    if (main == nullptr || main->m_pChromDB == nullptr ||
        GetChannelToUse(*doc->m_pCalib, main->m_pChromDB->channel) == doc->m_pCalib->channel)
        return true;
    Calib* other = doc->m_calibCache.GetCalib(doc->m_pProcMeth, main->m_pChromDB);
    if (other == nullptr || other == doc->m_pCalib)
        return true;
    // The edits belong to a curve of the calibration that is left: they are fitted while it is current.
    if (!fitPendingEdits(nullptr))
        return false;
    doc->m_pCalib = other;
    // The old pointer leads into the calibration just left, so it is cleared along with its flags
    // before the views are told. The caller then picks a curve of the new calibration.
    doc->m_pCurve = nullptr;
    doc->m_bCurveChanged = 0;
    doc->m_bCurveStale = 0;
    doc->UpdateAllViews(nullptr, reviewhint::kCurve, static_cast<CalCurve*>(nullptr));
    // The document's modified flag must describe the calibration that is now current, so it is
    // taken from that one's cache entry.
    if (const CalibPlus* entry = doc->m_calibCache.GetEntry(other))
        doc->m_bCalibModified = entry->m_bModified ? 1 : 0;
    return true;
}

void CalibFormView::showFields()
{
    const ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    const Calib* calib = doc->m_pCalib;
    for (const FieldControl& control : kCalibControls)
        SetDlgItemText(int(control.control),
                       calib != nullptr ? fieldText(Calib::GetFieldDefs(), control.field, calib) : CString());
    const CalCurve* curve = calibwindow::CurrentCurve(*doc);
    CalCurveLC figures;
    // The figures come from a new fit of the points on each call, so they follow edits to the
    // points.
    if (curve != nullptr && doc->m_pProcMeth != nullptr)
        figures = calibwindow::CurveFigures(*curve, *doc->m_pProcMeth);
    for (const FieldControl& control : kCurveControls)
        SetDlgItemText(int(control.control), curve != nullptr
                                                 ? fieldText(CalCurveLC::GetFieldDefs(), control.field, &figures)
                                                 : CString());
    // The notice stands for a curve without coefficients; with no curve at all it stays hidden.
    if (CWnd* notFitted = GetDlgItem(IDC_CALIB_NOT_FITTED))
        notFitted->ShowWindow(curve != nullptr && curve->coefficients.empty() ? SW_SHOW : SW_HIDE);
}
