// Coefficients of a GPC calibration curve typed by hand: a0 to a5 of its polynomial (as many as the
// method's fit type uses), the column's exclusion limit and total permeation, and for universal
// calibration the Mark-Houwink K and alpha of the standards' polymer. Unset values are -50000.
#pragma once

#include <framework/ui/windows/CDialog.h>

#include <array>

struct CalCurve;
class ProcMethGPC;

class EditCalManualCoef : public CDialog
{
public:
    // The values start as the curve's (none: zero coefficients, everything else unset).
    EditCalManualCoef(CWnd* parent, const ProcMethGPC& method, const CalCurve* curve);
    ~EditCalManualCoef() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::array<double, 6> m_a{};
    double m_v0;
    double m_vt;
    double m_k;
    double m_alpha;
    // The curve's coefficients are typed already: OK does not ask before replacing its fit.
    bool m_bAlreadyManual = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int highestCoefficient() const;

    int m_fitType;
    bool m_bKAndAlpha;
};
