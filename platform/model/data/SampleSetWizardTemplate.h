// A sample-set wizard template (method kind 6): the answers of the sample-set wizard, kept under a name
// so that a laboratory makes its recurring sample sets the same way each time. MakeSampleSet turns the
// answers into the lines of a sample-set method: the standards first, then the samples, one vial each,
// counting on from the first vial.
#pragma once

#include <memory>
#include <model/data/PlateLayouts.h>
#include <model/data/SampleSetMethod.h>

class SampleSetWizardTemplate : public SampleSetMethod
{
    DECLARE_DYNCREATE(SampleSetWizardTemplate)

public:
    // How the wizard's lines use two injection towers.
    enum TowerUse
    {
        kFrontTower = 2,
        kRearTower = 3,
        kOneTower = 4,
    };

    SampleSetWizardTemplate();

    // --- The answers, stored with the template ---
    CString methodSetName;
    int samples = 0;
    int sampleInjections = 1;
    int standards = 0;
    int standardInjections = 1;
    CString firstVial;
    double lineRunTime = 0.0;
    double lineInjVolume = 0.0;
    int runMode = 0;
    int suitabilityMode = 0;
    // The vials' amounts are typed as soon as the lines are made.
    bool askAmounts = false;

    // --- What the connected system offers, set by the caller each time ---
    int vialLimit = 999;
    PlateLayouts plates;
    int towerUse = kOneTower;
    bool injectorPresent = false;
    int injectorPresetKind = 0;
    bool injectorSettingsAllowed = false;
    int injectorPresetCount = 0; // 1 one injector, 3 two
    unsigned char injectorOption = 0;

    // The vials the answers need.
    int VialsNeeded() const { return samples + standards; }
    // The sample-set method of the answers; null when the first vial is no vial of the plates, or the
    // vials run past the last one or past `limit`.
    std::unique_ptr<SampleSetMethod> MakeSampleSet(int limit) const;

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
