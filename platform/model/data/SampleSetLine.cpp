#include <algorithm>
#include <model/data/ModelFields.h>
#include <model/data/ModelStream.h>
#include <model/data/PlatePosition.h>
#include <model/data/SampleSetLine.h>

bool SampleSetLine::CanInjectWith(const SampleSetLine& next) const
{
    return IsInjection() && next.IsInjection() &&
           PlatePosition::PrefixOf(platePosition) == PlatePosition::kFront &&
           PlatePosition::PrefixOf(next.platePosition) == PlatePosition::kRear;
}

double SampleSetLine::EstimatedTime() const
{
    return IsInjection() ? runTime * std::max(injections, 0) : runTime;
}

void SampleSetLine::Write(QDataStream& out) const
{
    out << qint32(number) << qint32(function) << methSetName << platePosition << runTime << injVolume
        << injectorInfo << qint32(injections) << qint32(runDialogValue) << parameterXml << sampleName
        << qint32(sampleType) << label << dataStart;
}

bool SampleSetLine::Read(QDataStream& in, bool withDataStart)
{
    qint32 num = 0, func = 0, count = 0, runValue = 0, type = 0;
    in >> num >> func >> methSetName >> platePosition >> runTime >> injVolume >> injectorInfo >> count >>
        runValue >> parameterXml >> sampleName >> type >> label;
    dataStart = 0.0;
    if (withDataStart)
        in >> dataStart;
    number = num;
    function = func;
    injections = count;
    runDialogValue = runValue;
    sampleType = type;
    return in.status() == QDataStream::Ok;
}

const FieldDefs& SampleSetLine::GetFieldDefs()
{
    using ModelFields::Field;
    using L = SampleSetLine;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(30222, &L::function, "", "", "Function"));
        d.Append(Field(30225, &L::methSetName, "", "", "Method Set", 30));
        d.Append(Field(28768, &L::platePosition, "", "", "Vial", 30));
        d.Append(Field(kRunTimeField, &L::runTime, "", "", "Run Time", 0, 2));
        d.Append(Field(30230, &L::injVolume, "", "", "Inj Vol", 0, 2));
        d.Append(Field(30231, &L::injectorInfo, "", "", "Injector", 60));
        // Last, so that the columns a person knows keep their places.
        d.Append(Field(kDataStartField, &L::dataStart, "", "", "Data Start", 0, 2));
        return d;
    }();
    return defs;
}

bool SampleSetLine::FieldHasData(int fieldId) const
{
    return fieldId != kDataStartField || dataStart > 0.0;
}
