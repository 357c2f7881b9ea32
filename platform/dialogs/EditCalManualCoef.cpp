/*
 * Lets the coefficients, V0, Vt, K and alpha of a calibration curve be typed by hand. The
 * constructor takes starting values from a given curve, DoDataExchange moves them to and from the
 * controls and checks them, and OnOK closes the dialog only once that has succeeded. The fit type
 * decides how many coefficients count, and the calibration kind decides whether K and alpha are
 * required.
 */
#include "EditCalManualCoef.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>

namespace {

constexpr int kCoefficientControls[] = {IDC_MANUAL_COEF_A0, IDC_MANUAL_COEF_A1, IDC_MANUAL_COEF_A2,
                                        IDC_MANUAL_COEF_A3, IDC_MANUAL_COEF_A4, IDC_MANUAL_COEF_A5};
constexpr double kLowestCoefficient = -999999.999999, kHighestCoefficient = 9999999.999999;
constexpr int kUniversalKind = 2;

bool isUnset(double value)
{
    return value == CalCurve::kUnset;
}

// A value that may be left unset: an empty field stands for it.
void exchangeOptional(CDataExchange* pDX, int control, double& value)
{
    // The unset marker is shown as an empty field, not as its number. On reading, the field is
    // fetched as text first to see whether it is empty, and only then again as a number, so that
    // text which is no number is still refused by the numeric exchange.
    CString text;
    if (!pDX->m_bSaveAndValidate) {
        if (isUnset(value))
            DDX_Text(pDX, control, text);
        else
            DDX_Text(pDX, control, value);
        return;
    }
    DDX_Text(pDX, control, text);
    text.Trim();
    if (text.IsEmpty())
        value = CalCurve::kUnset;
    else
        DDX_Text(pDX, control, value);
}

// Fail throws, so nothing after a call to this runs and UpdateData returns false to OnOK.
// PrepareEditCtrl must come first, because it tells Fail which field gets the focus.
[[noreturn]] void refuse(CDataExchange* pDX, int control, kw::res::StringId message)
{
    pDX->PrepareEditCtrl(control);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

EditCalManualCoef::EditCalManualCoef(CWnd* parent, const ProcMethGPC& method, const CalCurve* curve)
    : CDialog(IDD_EDIT_CAL_MANUAL_COEF, parent), m_v0(CalCurve::kUnset), m_vt(CalCurve::kUnset),
      m_k(CalCurve::kUnset), m_alpha(CalCurve::kUnset), m_fitType(method.fitType),
      m_bKAndAlpha(method.calibrationKind == kUniversalKind)
{
    if (curve == nullptr)
        return;
    for (std::size_t i = 0; i < m_a.size() && i < curve->coefficients.size(); ++i)
        m_a[i] = curve->coefficients[i];
    m_v0 = curve->v0;
    m_vt = curve->vt;
    // For other calibration kinds K and alpha stay unset even if the curve holds values.
    if (m_bKAndAlpha) {
        m_k = curve->k;
        m_alpha = curve->alpha;
    }
}

EditCalManualCoef::~EditCalManualCoef() = default;

int EditCalManualCoef::highestCoefficient() const
{
    // A fit of order 3 gives 3, which leaves A0 to A3 open; a fit that takes no typed coefficients
    // gives 0, leaving only A0.
    return ProcMethGPC::TakesTypedCoefficients(m_fitType) ? ProcMethGPC::FitOrder(m_fitType) : 0;
}

BOOL EditCalManualCoef::OnInitDialog()
{
    GetDlgItem(IDC_MANUAL_COEF_K)->EnableWindow(m_bKAndAlpha);
    GetDlgItem(IDC_MANUAL_COEF_ALPHA)->EnableWindow(m_bKAndAlpha);
    CDialog::OnInitDialog();
    const int highest = highestCoefficient();
    for (int i = 0; i < int(std::size(kCoefficientControls)); ++i) {
        GetDlgItem(kCoefficientControls[i])->EnableWindow(i <= highest);
        // Cleared after the base class has run, because its data exchange writes all six fields
        // and would put the numbers back.
        if (i > highest)
            SetDlgItemText(kCoefficientControls[i], "");
    }
    return TRUE;
}

void EditCalManualCoef::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    const int highest = highestCoefficient();
    for (int i = 0; i < int(std::size(kCoefficientControls)); ++i) {
        // Coefficients above the fit type's order are not shown and not the polynomial's.
        if (pDX->m_bSaveAndValidate && i > highest) {
            m_a[std::size_t(i)] = 0.0;
            continue;
        }
        DDX_Text(pDX, kCoefficientControls[i], m_a[std::size_t(i)]);
        DDV_MinMaxDouble(pDX, m_a[std::size_t(i)], kLowestCoefficient, kHighestCoefficient);
    }
    exchangeOptional(pDX, IDC_MANUAL_COEF_V0, m_v0);
    exchangeOptional(pDX, IDC_MANUAL_COEF_VT, m_vt);
    exchangeOptional(pDX, IDC_MANUAL_COEF_K, m_k);
    // The unset marker is no typed value, so it skips the range check; whether it may stay unset
    // is decided further down.
    if (!isUnset(m_k))
        DDV_MinMaxDouble(pDX, m_k, 0.0, 2.0);
    exchangeOptional(pDX, IDC_MANUAL_COEF_ALPHA, m_alpha);
    if (!isUnset(m_alpha))
        DDV_MinMaxDouble(pDX, m_alpha, -1.0, 2.0);
    // The checks below apply only when reading, so the dialog can open with values still unset.
    if (!pDX->m_bSaveAndValidate)
        return;
    // V0 must lie strictly below Vt: 5 and 5 is refused, 5 and 10 passes.
    if (isUnset(m_v0) || isUnset(m_vt) || m_v0 >= m_vt)
        refuse(pDX, IDC_MANUAL_COEF_V0, IDS_MANUAL_COEF_V0_VT);
    if (m_bKAndAlpha && (isUnset(m_k) || isUnset(m_alpha)))
        refuse(pDX, isUnset(m_k) ? IDC_MANUAL_COEF_K : IDC_MANUAL_COEF_ALPHA, IDS_MANUAL_COEF_MARK_HOUWINK);
}

void EditCalManualCoef::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Asked only after the values have passed their checks. Cancel is the default button and
    // returns to the dialog with the typed values kept.
    if (!m_bAlreadyManual &&
        AfxMessageBox(IDS_MANUAL_COEF_REPLACE, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;
    EndDialog(IDOK);
}
