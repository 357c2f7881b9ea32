// A method set (method kind 4): the instrument method a run acquires with and, per channel, the processing
// method its data is processed with.
#pragma once

#include <memory>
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

class Chrom3DMS;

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
    // The report method the set's data are reported with; empty for the one built for the data.
    CString reportMethodName;

    // Neither lines nor second lines.
    bool HasNoLines() const { return lines.empty() && secondLines.empty(); }

    // Derived channels of 3D data (MethSetDerivedChannels.cpp).
    // Adds the channel, or updates the one of the same name (of `oldName` when given, which then takes the
    // channel's name), and answers the set's own copy. With `addLine` a channel without a line of the set
    // gets one with the default processing method.
    Chan2DDerived* UpdateDerivedChans(const Chan2DDerived& channel, bool addLine, const CString* oldName);
    // Removes the derived channel of that name and its lines; false when there is none.
    bool DeleteDerivedChan(const CString& name);
    // New channels the caller owns, named uniquely among the set's: the maximum plot of PDA data, and the
    // total ion current over the whole mass axis of MS data (`source` the 3D data's channel name, or ""
    // for a generated name).
    std::unique_ptr<Chan2DDerived> MakeMaxPlotDerivedChannel() const;
    std::unique_ptr<Chan2DDerived> MakeTicPlotDerivedChannel(const Chrom3DMS& data,
                                                             const CString& source) const;

    // What the set names that an instrument method acquiring `channels` no longer provides
    // (MethSetDangles.cpp): the channels of lines that are neither such a channel nor a derived channel
    // or GPC channel set of the set; the derived channels with a source it lacks; the GPC channel sets
    // whose concentration channel it lacks or whose other channels are no derived channel that stays.
    struct DanglingNames
    {
        std::vector<CString> lines;
        std::vector<CString> derived;
        std::vector<CString> gpcSets;
        bool empty() const { return lines.empty() && derived.empty() && gpcSets.empty(); }
    };
    DanglingNames Dangles(const std::vector<CString>& channels) const;
    // Removes what dangles: the named derived channels and GPC channel sets, and every line of a listed
    // channel.
    void RemoveDangling(const DanglingNames& names);

protected:
    void WriteBody(QDataStream& out) const override;
    bool ReadBody(QDataStream& in) override;
};
