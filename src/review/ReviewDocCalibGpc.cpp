// The GPC method's calibration: its one curve, coefficients typed by hand for it (22734), and every curve
// of the current calibration refitted under the method's present fit settings.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/EditCalManualCoef.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ProcMethGPC.h>
#include <processing/Proc.h>
#include <processing/core/Status.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>

namespace {

constexpr int kCoefficientsPrivilege = 116;

} // namespace

// Does nothing for a method that isn't GPC or a calibration that already has a curve, so calling
// it again can't add a second one.
void ReviewDoc::addGpcCurve(Calib& calib) const
{
    const auto* method = dynamic_cast<const ProcMethGPC*>(m_pProcMeth);
    if (method == nullptr || !calib.curves.empty())
        return;
    CalCurve curve;
    curve.name = kGpcCurveName;
    curve.fitType = method->fitType;
    // Zero and negative volumes count as not given: a v0 of 5.2 is copied, a v0 of 0.0 becomes
    // kUnset.
    curve.v0 = method->v0 > 0.0 ? method->v0 : CalCurve::kUnset;
    curve.vt = method->vt > 0.0 ? method->vt : CalCurve::kUnset;
    calib.curves.push_back(std::move(curve));
}

// Null unless the method is GPC and the calibration holds exactly one curve. The pointer goes into
// the curves vector, so adding or removing curves makes it invalid.
CalCurve* ReviewDoc::gpcCurve() const
{
    if (m_pCalib == nullptr || m_pCalib->curves.size() != 1 ||
        dynamic_cast<const ProcMethGPC*>(m_pProcMeth) == nullptr)
        return nullptr;
    return &m_pCalib->curves.front();
}

// Hands the refit of one curve to changeEveryCurve, which runs it over the calibration, reports
// failures and invalidates dependent results. The lambda's return value is the status shown to the
// user, 0 meaning nothing to report.
void ReviewDoc::RefitCalibration()
{
    const ProcMeth* method = m_pProcMeth;
    const bool changed = changeEveryCurve(true, [method](CalCurve& curve) {
        // The engine works on a copy, so a failed fit leaves the curve with its earlier
        // coefficients.
        CalCurve refitted = curve;
        const int status = Proc::CalculateCurve(refitted, *method);
        if (status == static_cast<int>(kw::proc::Status::TooFewLevels)) {
            // Too few standards for the fit the method asks now: the curve has none until they come.
            curve.coefficients.clear();
            if (const auto* gpc = dynamic_cast<const ProcMethGPC*>(method))
                curve.fitType = gpc->fitType;
            // Having too few standards is reported as 0: the curve is emptied, but no message
            // appears and changeEveryCurve doesn't take it for a failure.
            return 0;
        }
        if (status == 0)
            curve = std::move(refitted);
        return status;
    });
    if (changed)
        stampCalibration();
}

void ReviewDoc::OnEditManualCoefficients()
{
    if (m_bBusy != 0)
        return;
    ApplyCurveEdits();
    CalCurve* curve = gpcCurve();
    const auto* method = dynamic_cast<const ProcMethGPC*>(m_pProcMeth);
    if (curve == nullptr || method == nullptr || !procMethPrivilege(kCoefficientsPrivilege))
        return;
    // The curve's own fit type decides here, while the update rule below looks at the method's.
    // The two can differ, so an enabled command may still end in this message.
    if (ProcMethGPC::IsEngineFit(curve->fitType)) {
        AfxMessageBox(IDS_MANUAL_COEF_FIT_TYPE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EditCalManualCoef dialog(AfxGetMainWnd(), *method, curve);
    dialog.m_bAlreadyManual = curve->manualCoefficients == 1;
    if (dialog.DoModal() != IDOK)
        return;
    m_pCalib->created = QDateTime();
    m_pCalib->id = GetNULL_IDENT();
    // The typed values are written only after OK, so cancelling leaves the curve as it was.
    curve->coefficients.assign(dialog.m_a.begin(), dialog.m_a.end());
    curve->v0 = dialog.m_v0;
    curve->vt = dialog.m_vt;
    curve->k = dialog.m_k;
    curve->alpha = dialog.m_alpha;
    curve->manualCoefficients = 1;
    // RecalculateCalCurve works on m_pCurve and not on an argument, so the edited curve has to
    // become the current one first.
    m_pCurve = curve;
    RecalculateCalCurve(true);
    UpdateAllViews(nullptr, reviewhint::kCurve, m_pCurve);
    UpdateAllViews(nullptr, reviewhint::kCalibration, static_cast<Calib*>(nullptr));
}

void ReviewDoc::OnUpdateEditManualCoefficients(CCmdUI* pCmdUI)
{
    const auto* method = dynamic_cast<const ProcMethGPC*>(m_pProcMeth);
    pCmdUI->Enable(m_bBusy == 0 && procMethPrivilege(kCoefficientsPrivilege) && gpcCurve() != nullptr &&
                   method != nullptr && !ProcMethGPC::IsEngineFit(method->fitType));
}
