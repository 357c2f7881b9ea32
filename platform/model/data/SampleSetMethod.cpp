#include <model/data/ModelStream.h>
#include <model/data/SampleSetMethod.h>

IMPLEMENT_DYNCREATE(SampleSetMethod, Method)

namespace {
constexpr quint16 kSampleSetMethodFormat = 1;
}

SampleSetMethod::SampleSetMethod(int kind) : Method(kind) {}

int SampleSetMethod::NumSampleInjections() const
{
    int count = 0;
    for (const SampleSetLine& line : lines)
        count += line.IsInjectSample() ? line.injections : 0;
    return count;
}

int SampleSetMethod::NumStandardInjections() const
{
    int count = 0;
    for (const SampleSetLine& line : lines)
        count += line.IsInjectStandard() ? line.injections : 0;
    return count;
}

double SampleSetMethod::EstimatedTime() const
{
    double minutes = 0.0;
    for (const SampleSetLine& line : lines)
        minutes += line.EstimatedTime();
    return minutes;
}

void SampleSetMethod::WriteBody(QDataStream& out) const
{
    out << kSampleSetMethodFormat << quint32(lines.size());
    for (const SampleSetLine& line : lines)
        line.Write(out);
    out << plateLayouts << dualTower << dualTowerSettings << quint8(optionByte) << quint8(runWithoutPrivilege)
        << qint32(injectorKind) << injectorFront << injectorRear << quint32(injectorFlags) << fromMethodSet;
}

bool SampleSetMethod::ReadBody(QDataStream& in)
{
    quint16 format = 0;
    quint32 count = 0;
    if (!ReadFormat(in, kSampleSetMethodFormat, format))
        return false;
    in >> count;
    lines.clear();
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        SampleSetLine line;
        if (!line.Read(in))
            return false;
        lines.push_back(std::move(line));
    }
    quint8 option = 0, noPrivilege = 0;
    qint32 kind = 0;
    quint32 flagWord = 0;
    in >> plateLayouts >> dualTower >> dualTowerSettings >> option >> noPrivilege >> kind >> injectorFront >>
        injectorRear >> flagWord >> fromMethodSet;
    optionByte = option;
    runWithoutPrivilege = noPrivilege;
    injectorKind = kind;
    injectorFlags = flagWord;
    return in.status() == QDataStream::Ok;
}
