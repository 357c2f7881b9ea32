// The definition of a derived 2D channel: a channel computed from other data (a wavelength of PDA data,
// a mass range of MS data, or GPC detector channels aligned and combined) under a name of its own. A result
// made on such a channel keeps the definition, so the channel can be computed again.
#pragma once

#include <framework/core/CString.h>
#include <model/data/ChannelFormula.h>
#include <model/data/PDATimedWavelength.h>
#include <vector>

class Chan2DDeriveds;

class Chan2DDerived
{
public:
    CString name;
    CString firstChannel;  // the source channel, or the first of two
    CString secondChannel; // the second source, or ""
    double value = 0.0;    // wavelength (nm) or mass of the extraction
    double width = 0.0;    // band width around it

    // GPC detector channels, combined in time rather than extracted (see processing/core DerivedChannel):
    int sourceKind = -1; // 0 made from 2D channels; -1 unset
    double firstFactor = 1.0;
    double secondFactor = 1.0;
    double timeOffset = 0.0; // minutes the first source lags the concentration detector
    double secondTimeOffset = 0.0;
    int combinationKind = 0; // 2 one source scaled, 5 viscometer bridge, 0 the first source as it is

    // Channels of 3D data. Kind 0 is the form older method sets stored: `value` and `width` as for kind 1.
    static constexpr double kUnset = -50000.0;
    enum Kind
    {
        kLegacy = 0,
        kSingle = 1,
        kWholeRange = 2,
        kTimedWavelengths = 6,
        kFormula = 8
    };
    enum SourceType
    {
        kUnknownSource = 0,
        kPdaSource = 1,
        kMsSource = 2
    };
    int sourceType = kUnknownSource;
    int kind = kLegacy;
    double rangeEnd = kUnset;   // kind 2: the range runs from `value` to here
    double thirdValue = kUnset; // kept for the channel's owner; the computation does not read it
    std::vector<PDATimedWavelength> timedWavelengths; // kind 6, in order of start time
    CString formula;                                  // kind 8
    CString description;
    bool generatedDescription = false; // the description follows the definition (MakeDescription)

    // The formula's terms, or false for a text outside the grammar (ChannelFormula.h).
    static bool ParseFormula(const CString& text, std::vector<ChannelFormula>& terms)
    {
        return channelformula::Parse(text, terms);
    }
    // Names the channel after what it computes ("PDA 254 nm", "MS 300-310", "PDA 254/280"; a name already
    // given is kept as the base), then, when `others` already hold that name, appends " (2)", " (3)", ...
    // the first free one.
    void CreateUniqueChannelName(const Chan2DDeriveds& others);
    // A description of what the channel computes, in the lab's words; set when the switch is on.
    void MakeDescription();

    friend bool operator==(const Chan2DDerived&, const Chan2DDerived&) = default;
};
