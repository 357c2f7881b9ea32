// A method set (method kind 4): the instrument method a run acquires with and, per channel, the processing
// method its data is processed with.
#pragma once

#include <model/data/Chan2DDeriveds.h>
#include <model/data/GpcChannelSet.h>
#include <model/data/Method.h>
#include <vector>

struct MethSetLine
{
    CString channel;
    CString procMethName;
    friend bool operator==(const MethSetLine&, const MethSetLine&) = default;
};

// A mass the set expects in MS data, with the name it is shown under.
struct ExpectedMassLine
{
    CString name;
    double mass = 0.0;
    friend bool operator==(const ExpectedMassLine&, const ExpectedMassLine&) = default;
};

class MethSet : public Method
{
    DECLARE_DYNCREATE(MethSet)

public:
    MethSet();

    bool HasRealInstMeth() const { return !instMethName.IsEmpty(); }
    const CString& GetInstMethName() const { return instMethName; }

    CString instMethName;
    CString defaultProcMethName;
    std::vector<MethSetLine> lines;
    // Lines of the channels the set derives or groups (GPC channel sets), beside the acquired channels'.
    std::vector<MethSetLine> secondLines;
    std::vector<ExpectedMassLine> expectedMassLines;
    Chan2DDeriveds derivedChannels;
    GpcChannelSets gpcChannelSets;
    CString blankSubtraction;

    // Neither lines nor second lines.
    bool HasNoLines() const { return lines.empty() && secondLines.empty(); }

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
