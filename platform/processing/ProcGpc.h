// GPC processing of one injection's detector set into a GPC result (README, GPC): the concentration
// channel's slices give the molar-mass distribution along the method's GPC curve; a viscometer adds the
// intrinsic viscosities and the Mark-Houwink constants (a ResultGPCV); light-scattering channels add a
// ResultLS with molar masses and radii from the scattering itself. Every detector channel is first
// derived as its method set defines it (time offset, combination), so all of them are read at the
// concentration channel's slice times.
#pragma once

#include <model/data/Calib.h>
#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom2D.h>
#include <model/data/LSCalibration.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ResultGPC.h>
#include <vector>

class ProcGpc
{
public:
    struct Viscometer
    {
        const Chan2DDerived* definition = nullptr;
        const Chrom2D* first = nullptr;
        const Chrom2D* second = nullptr; // the bridge's inlet pressure for combination kind 5
    };
    struct LightScatteringChannel
    {
        const Chan2DDerived* definition = nullptr;
        const Chrom2D* chrom = nullptr;
        double angle = 0.0; // degrees, valid
    };
    struct Inputs
    {
        const Chrom2D* concentration = nullptr;
        double startTime = 0.0, endTime = 0.0; // the polymer's window, minutes
        double injectedMassG = 0.0;
        double flowMlPerMin = 1.0;
        Viscometer viscometer; // no definition: no viscometry
        std::vector<LightScatteringChannel> lightScattering;
        const LSCalibration::Calibration* lsCalibration = nullptr;
        CString lsDetectorName;
        // The curve of the method's calibration (fitted to narrow standards or typed), which takes the
        // place of the method's own coefficients when it has any.
        const CalCurve* calibration = nullptr;
    };

    // Fills result's distributions (and, for a ResultGPCV, its viscometry; with light-scattering
    // channels and a calibration, a new ResultLS companion). PROC_BAD_METHOD when the method has no
    // curve, or universal calibration has neither a viscometer nor the sample's Mark-Houwink constants;
    // PROC_NO_DATA without concentration data; PROC_NO_CALIBRATION for light scattering without a
    // calibration of those angles; otherwise a core status. The result is unchanged on failure.
    static int Process(const Inputs& inputs, const ProcMethGPC& method, ResultGPC& result);
    // Light scattering alone (a method without a GPC curve): result gains a ResultLS companion whose
    // molar masses come from the scattering only, with the calibration standard's dn/dc. Failures as in
    // Process; PROC_NO_DATA without light-scattering channels.
    static int ProcessLightScattering(const Inputs& inputs, Result& result);

    // The light-scattering detector calibrated on a narrow standard of known molar mass (and radius,
    // 0 for an isotropic scatterer) run as `inputs` (their calibration is not used): out takes the
    // detector constant, each channel's angle and normalisation and the optics; the caller names the
    // detector, solvent and system and stores it. PROC_NO_DATA without light-scattering channels.
    struct Optics
    {
        double wavelengthNm = 658.0;
        double solventIndex = 1.0;
        double dndc = 0.0; // mL/g of the standard
    };
    static int CalibrateLightScattering(const Inputs& inputs, double molarMass, double radiusNm,
                                        const Optics& optics, LSCalibration::Calibration& out);
};
