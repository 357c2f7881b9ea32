// A processing method (method kind 2). Its parameters (integration, components, calibration settings)
// belong to the processing engine, which writes them as one versioned block; the data model stores that
// block as it is and hands it back unchanged.
#pragma once

#include <QByteArray>
#include <model/data/Method.h>
#include <model/data/PatMatchRegion.h>
#include <vector>

class Result;

class ProcMeth : public Method
{
    DECLARE_DYNCREATE(ProcMeth)

public:
    ProcMeth();

    // Processing types with a class of their own; every other type is an LC method.
    enum ProcessingType
    {
        kGpcType = 5,
        kGpcvType = 6,
        kPdaType = 7,
        kMsType = 10
    };
    // A new method of the class the processing type calls for.
    static std::unique_ptr<ProcMeth> Make(int processingType);
    // A working copy of the method, of its own class, with its id, name and version.
    virtual std::unique_ptr<ProcMeth> Clone() const { return std::make_unique<ProcMeth>(*this); }
    // Adds a component for each peak of the result that no component names yet and none was made from,
    // at the peak's retention time (ProcMethFillComponents.cpp). An unnamed peak is named `namePrefix`
    // and the next number no peak or component uses; with `withChannel` such a name also carries the
    // result's channel, so that components found on several channels stay apart. Answers how many were
    // added, or -1 when none were (the method is then unchanged).
    virtual int FillComponentsFromPeaks(const Result& result, const CString& namePrefix, bool withChannel);

    int processingType = 1;
    quint32 secondId; // the version this one was derived from, or the null id
    unsigned int flags = 0;
    // The engine's parameter block and the format number it wrote it in.
    int parameterFormat = 0;
    QByteArray parameters;
    // The pattern-match regions, in the order they were added.
    std::vector<PatMatchRegion> patternRegions;
    // The mass-spectral libraries searched, by name, in the order they were chosen.
    std::vector<CString> msLibraries;
    // The chromatogram the pattern match compares with, as vial label "." injection number "." channel,
    // and whether it is set (1).
    CString patternReference;
    int patternReferenceSet = 0;

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
