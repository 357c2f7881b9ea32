// The light-scattering calibration wizard: the current injection is a narrow standard of known molar mass
// run through the detector set of the method set's light-scattering channel set. The user gives what is
// known of the standard and its peak window; the wizard computes the detector constant and each angle's
// normalisation and, on Finish, stores them for the detector, solvent and system.
#pragma once

#include <base/ui/MPropertySheet.h>
#include <dialogs/LSCalibWizardPages.h>
#include <model/data/LSCalibration.h>
#include <processing/ProcGpc.h>

class CDocument;
class MethSet;

class LSCalibWizard : public MPropertySheet
{
public:
    LSCalibWizard(CDocument* doc, const MethSet* methSet, const CString& instMethName, const CString& solvent,
                  const CString& system, CWnd* parent, quint32 injectionId);

    std::intptr_t DoModal() override;

    // What the user gives of the standard and its run.
    struct Standard
    {
        double molarMass = 0.0; // g/mol
        double radiusNm = 0.0;
        double dndc = 0.0;          // mL/g
        double injectedMassMg = 0.0;
        double solventIndex = 1.33;
        double startTime = 0.0, endTime = 0.0; // minutes
        double flowMlPerMin = 1.0;
    };
    Standard standard;

    // Computes the calibration from the injection; 0, or the engine's or the read's status.
    int Compute();
    // Stores the computed calibration; 0, or the store's status.
    int Store();
    const LSCalibration::Calibration& Calibration() const { return m_calibration; }
    const CString& Detector() const { return m_calibration.detector; }
    const CString& Solvent() const { return m_calibration.solvent; }
    const CString& System() const { return m_calibration.system; }

private:
    const MethSet* m_methSet;
    CString m_instMethName;
    quint32 m_injectionId;
    LSCalibration::Calibration m_calibration;
    LSCWStandardPage m_standardPage;
    LSCWWindowPage m_windowPage;
    LSCWResultPage m_resultPage;
};
