// A sample-set method (method kind 5), or a sample-set wizard template (kind 6), which has the same content:
// the lines a run works through and the plate, dual-tower and injector settings they need.
#pragma once

#include <QByteArray>
#include <functional>
#include <model/data/Method.h>
#include <model/data/SampleSetLine.h>
#include <vector>

class ChromSysConfig;
class InstMeth;
class SolventRequired;

class SampleSetMethod : public Method
{
    DECLARE_DYNCREATE(SampleSetMethod)

public:
    explicit SampleSetMethod(int kind = kSampleSetMethod);

    int NumSampleInjections() const;
    int NumStandardInjections() const;
    // Minutes the listed lines (none listed: all of them) keep the system busy; in a two-tower method a
    // front injection with the rear one that follows it takes the time of one.
    double EstimatedTime(const std::vector<int>& listed = {}) const;
    // What the lines draw from the reservoirs of the system's pumps: each line's instrument method
    // (`instMethOf` its method set, null when unknown) sets each pump's flow and gradient over the
    // line's time. Defined with the acquisition records it works on.
    SolventRequired
    CalculateSolventRequired(const ChromSysConfig& config,
                             const std::function<const InstMeth*(const CString&)>& instMethOf) const;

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
