#include <model/data/SampleSetLine.h>

#include <model/data/ModelStream.h>

void SampleSetLine::Write(QDataStream& out) const
{
    out << qint32(number) << qint32(function) << methSetName << platePosition << runTime << injVolume << injectorInfo
        << qint32(injections) << qint32(runDialogValue) << parameterXml << sampleName << qint32(sampleType) << label;
}

bool SampleSetLine::Read(QDataStream& in)
{
    qint32 num = 0, func = 0, count = 0, runValue = 0, type = 0;
    in >> num >> func >> methSetName >> platePosition >> runTime >> injVolume >> injectorInfo >> count >> runValue >>
        parameterXml >> sampleName >> type >> label;
    number = num;
    function = func;
    injections = count;
    runDialogValue = runValue;
    sampleType = type;
    return in.status() == QDataStream::Ok;
}
