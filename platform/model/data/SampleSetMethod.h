// A sample-set method (method kind 5), or a sample-set wizard template (kind 6), which has the same content:
// the lines a run works through and the plate, dual-tower and injector settings they need.
#pragma once

#include <model/data/Method.h>
#include <model/data/SampleSetLine.h>

#include <QByteArray>

#include <vector>

class SampleSetMethod : public Method
{
    DECLARE_DYNCREATE(SampleSetMethod)

public:
    explicit SampleSetMethod(int kind = kSampleSetMethod);

    int NumSampleInjections() const;
    int NumStandardInjections() const;

    std::vector<SampleSetLine> lines;
    std::vector<CString> plateLayouts; // layout names, by plate
    bool dualTower = false;
    QByteArray dualTowerSettings;
    unsigned char optionByte = 0;
    unsigned char runWithoutPrivilege = 0;
    // Injector settings the lines use.
    int injectorKind = 0;
    double injectorFront = 0.0;
    double injectorRear = 0.0;
    unsigned int injectorFlags = 0;
    bool fromMethodSet = false;

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
