/*
 * Holds the behaviour of one sample-set line: its timing, its pairing with the next line, its
 * binary layout and its table columns. Write produces the newest layout, and Read takes the layout
 * number from its caller because the line's bytes do not carry it. Read gives fields that an older
 * layout lacks their defaults, so the reused object keeps no old values there.
 */
#include <algorithm>
#include <model/data/ModelFields.h>
#include <model/data/ModelStream.h>
#include <model/data/PlatePosition.h>
#include <model/data/SampleSetLine.h>
#include <model/data/VialDB.h>

// The order counts: front then rear can pair, rear then front cannot.
bool SampleSetLine::CanInjectWith(const SampleSetLine& next) const
{
    return IsInjection() && next.IsInjection() &&
           PlatePosition::PrefixOf(platePosition) == PlatePosition::kFront &&
           PlatePosition::PrefixOf(next.platePosition) == PlatePosition::kRear;
}

// Three injections of 10 minutes give 30; a negative count is taken as zero, so the estimate never
// drops because of it.
double SampleSetLine::EstimatedTime() const
{
    return IsInjection() ? runTime * std::max(injections, 0) : runTime;
}

// The order and the fixed qint32 widths are the layout. A new field belongs at the end, with a
// higher format number and a matching test in Read.
void SampleSetLine::Write(QDataStream& out) const
{
    out << qint32(number) << qint32(function) << methSetName << platePosition << runTime << injVolume
        << injectorInfo << qint32(injections) << qint32(runDialogValue) << parameterXml << sampleName
        << qint32(sampleType) << label << dataStart << sampleAmount << dilution << componentAmounts;
}

bool SampleSetLine::Read(QDataStream& in, int format)
{
    qint32 num = 0, func = 0, count = 0, runValue = 0, type = 0;
    in >> num >> func >> methSetName >> platePosition >> runTime >> injVolume >> injectorInfo >> count >>
        runValue >> parameterXml >> sampleName >> type >> label;
    dataStart = 0.0;
    if (format >= 2)
        in >> dataStart;
    sampleAmount = 1.0;
    dilution = 1.0;
    componentAmounts.clear();
    if (format >= 3)
        in >> sampleAmount >> dilution >> componentAmounts;
    // The members are assigned even when the stream failed, so the line may be half filled unless
    // the result is true.
    number = num;
    function = func;
    injections = count;
    runDialogValue = runValue;
    sampleType = type;
    return in.status() == QDataStream::Ok;
}

namespace {

// A number every line must have, within limits (both inclusive).
FieldDef required(FieldDef field, double minimum, double maximum)
{
    field.nullable = false;
    field.SetMin(minimum);
    field.SetMax(maximum);
    return field;
}

} // namespace

const FieldDefs& SampleSetLine::GetFieldDefs()
{
    using ModelFields::Field;
    using L = SampleSetLine;
    static const FieldDefs defs = [] {
        FieldDefs d;
        // In the order a chromatographer fills a line in: what is in the vial, where it sits, how often
        // and how it is injected, then its amounts.
        d.Append(Field(kSampleNameField, &L::sampleName, "", "", "Sample Name", 30));
        d.Append(Field(30222, &L::function, "", "", "Function"));
        d.Append(Field(28768, &L::platePosition, "", "", "Vial", 30));
        d.Append(required(Field(kInjectionsField, &L::injections, "", "", "# of Injs"), 1, kMostInjections));
        d.Append(Field(30225, &L::methSetName, "", "", "Method Set", 30));
        d.Append(Field(30230, &L::injVolume, "", "", "Inj Vol", 0, 2));
        d.Append(Field(kRunTimeField, &L::runTime, "", "", "Run Time", 0, 2));
        // The lower limits equal the smallest step the column keeps, 0.0001 with four decimals and
        // 0.001 with three, so zero is refused.
        d.Append(required(Field(kSampleAmountField, &L::sampleAmount, "", "", "Sample Amount", 0, 4), 0.0001,
                          1e9));
        d.Append(required(Field(kDilutionField, &L::dilution, "", "", "Dilution", 0, 3), 0.001, 1e6));
        d.Append(Field(30231, &L::injectorInfo, "", "", "Injector", 60));
        d.Append(Field(kDataStartField, &L::dataStart, "", "", "Data Start", 0, 2));
        return d;
    }();
    return defs;
}

// Only a standards line is corrected; a samples line keeps its type even if that is a standard
// one.
int SampleSetLine::VialSampleType() const
{
    constexpr int kStandard = 2;
    return IsInjectStandard() && !VialDB::IsStandardType(sampleType) ? kStandard : sampleType;
}

bool SampleSetLine::FieldHasData(int fieldId) const
{
    return fieldId != kDataStartField || dataStart > 0.0;
}
