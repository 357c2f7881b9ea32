// One line of a sample-set method: what the run does at that step (inject samples or standards, purge, ...)
// and with which vial, method set, volume and run time.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CString.h>
#include <utility>
#include <vector>

class QDataStream;

class SampleSetLine
{
public:
    // Line functions the data model itself tells apart; the sample table defines the full list.
    enum eFunctions
    {
        kInjectSamples = 1,
        kInjectStandards = 2,
        kNameList = 12,
        kInjectorPurge = 23,
        kDetectorPurge = 24,
    };

    SampleSetLine() = default;
    explicit SampleSetLine(int function) : function(function) {}

    bool IsInjectSample() const { return function == kInjectSamples; }
    bool IsInjectStandard() const { return function == kInjectStandards; }
    bool IsInjection() const { return IsInjectSample() || IsInjectStandard(); }
    // A front-tower injection followed by a rear-tower one: a two-tower system injects the pair together.
    bool CanInjectWith(const SampleSetLine& next) const;
    // Minutes the line keeps the system busy: each injection takes the run time; a line that injects
    // nothing (a purge, a condition) takes its run time once.
    double EstimatedTime() const;
    // The sample type the line's vial is stored with: the line's own, except that a standards line's vial
    // holds a standard though the line names no standard type (a person types the function alone).
    int VialSampleType() const;

    int number = 0;
    int function = kInjectSamples;
    CString methSetName;
    CString platePosition;
    double runTime = 0.0;   // minutes
    double dataStart = 0.0; // minutes after the injection at which acquisition starts; 0: at once
    double injVolume = 0.0; // microlitres
    CString injectorInfo;
    int injections = 1;
    int runDialogValue = 0;
    CString parameterXml;
    // The vial the line injects from.
    CString sampleName;
    int sampleType = 0;
    CString label;
    // How much sample the vial was made from (a weighed amount, say), and the factor by which it was
    // diluted; quantitation reports the undiluted sample.
    double sampleAmount = 1.0;
    double dilution = 1.0;
    // The known amounts of the vial's components (a standard's concentrations), by component name, in the
    // units the processing method quantitates in.
    using Amounts = std::vector<std::pair<CString, double>>;
    Amounts componentAmounts;

    // The columns of the sample table.
    static const FieldDefs& GetFieldDefs();
    // Whether the line holds a value of its own for the field: the data start only once one is given;
    // every other column always.
    bool FieldHasData(int fieldId) const;
    static constexpr int kSampleNameField = 99;
    static constexpr int kInjectionsField = 30226;
    static constexpr int kRunTimeField = 30227;
    static constexpr int kDataStartField = 30228;
    static constexpr int kSampleAmountField = 30233;
    static constexpr int kDilutionField = 30234;
    // The most injections one line makes from its vial.
    static constexpr int kMostInjections = 99;

    friend bool operator==(const SampleSetLine&, const SampleSetLine&) = default;

    // The layouts a line is written in: 1 without the data start, 2 with it, 3 with the amounts too.
    static constexpr int kNewestFormat = 3;
    void Write(QDataStream& out) const;
    // Reads a line written in layout `format`.
    bool Read(QDataStream& in, int format = kNewestFormat);
};
