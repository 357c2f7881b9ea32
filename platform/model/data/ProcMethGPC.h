// A processing method for GPC runs: the molecular-weight calibration and the distribution. Beside the
// engine's parameter block it keeps the GPC calibration: the curve's kind and coefficients, the
// Mark-Houwink constants universal calibration needs, and the polymer's refractive-index increment.
#pragma once

#include <array>
#include <base/data/FieldDefs.h>
#include <model/data/BroadComponent.h>
#include <model/data/ProcMeth.h>

class ProcMethGPC : public ProcMeth
{
    DECLARE_DYNCREATE(ProcMethGPC)

public:
    // Mark-Houwink constants not given (k and alpha outside universal calibration).
    static constexpr double kNoMarkHouwink = -50000.0;

    static constexpr int kFitLinear = 1, kFitQuadratic = 2, kFitCubic = 13;
    static constexpr int kFitFirstOrder = 3, kFitFifthOrder = 7;
    // The order of the polynomial of a fit type; 0 for none.
    static int FitOrder(int fitType);
    // Whether coefficients may be typed for a curve of the fit type (3 to 7).
    static bool TakesTypedCoefficients(int fitType);
    // The engine's own fits (1, 2, 13): their coefficients are never typed.
    static bool IsEngineFit(int fitType);

    int calibrationKind = 1; // 1 conventional, 2 universal (needs a viscometer)
    // How the curve is made (FitOrder gives its polynomial's order): 3 to 7, a polynomial of order 1 to 5
    // fitted to the standards or typed by hand; 1, 2 and 13, the engine's linear, quadratic and cubic
    // fits, which are only ever fitted to the standards.
    int fitType = kFitCubic;
    // log10 M (kind 1) or log10 M·[η] (kind 2) = a0 + a1·t + ... + a5·t⁵, t in minutes.
    std::array<double, 6> coefficients{};
    double v0 = 0.0;               // exclusion limit, minutes
    double vt = 0.0;               // total permeation, minutes
    double k = kNoMarkHouwink;     // the sample's Mark-Houwink k (mL/g), kind 2
    double alpha = kNoMarkHouwink; // the sample's Mark-Houwink alpha, kind 2
    double dndc = 0.0;             // mL/g of the polymer in the eluent
    double secondVirial = 0.0;     // A2 of the polymer in the eluent, mol·mL/g², for light scattering
    // The GPC peak time (minutes): a reference time the method takes from a chosen peak while either
    // switch is on (review's Take GPC Peak Time).
    std::array<int, 2> peakTimeSwitches{};
    double peakTime = 0.0;
    // How the calibration is given (field 31164): option 2 takes calibrationValue (31165).
    int calibrationOption = 1;
    double calibrationValue = 1.0;
    // Where the broad peak lies (minutes; unset: the integration's start and end).
    double windowStart = kNoMarkHouwink;
    double windowEnd = kNoMarkHouwink;
    std::vector<BroadComponent> broadComponents;
    // mL/min, turning a calibration point's retention volume into its retention time; 0 (methods stored
    // before it was kept): not given, and no time is derived from a volume.
    double flowRate = 0.0;

    // The calibration kind (31162), fit (31163), option, value and the window as fields.
    static const FieldDefs& GetWizardFieldDefs();

    bool HasCurve() const;
    std::unique_ptr<ProcMeth> Clone() const override { return std::make_unique<ProcMethGPC>(*this); }
    // A GPC method has no component table to fill: answers -1.
    int FillComponentsFromPeaks(const Result&, const CString&, bool) override { return -1; }

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
