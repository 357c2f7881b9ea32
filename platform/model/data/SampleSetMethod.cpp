/*
 * Counts a sample-set method's injections, estimates its running time and moves it to and from a
 * stream. The counts and the time are worked out from the lines at each call, so nothing needs
 * refreshing when the lines change. WriteBody and ReadBody mirror each other field by field, and
 * the format number stored first decides how each line is read.
 */
#include <model/data/ModelStream.h>
#include <model/data/SampleSetMethod.h>
#include <numeric>

IMPLEMENT_DYNCREATE(SampleSetMethod, Method)

namespace {
// 2: each line keeps its data start; 3: and its amounts. The method's format is its lines'.
constexpr quint16 kSampleSetMethodFormat = SampleSetLine::kNewestFormat;
} // namespace

SampleSetMethod::SampleSetMethod(int kind) : Method(kind) {}

// A line counts with its number of injections: two sample lines of 3 and 2 give 5.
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

double SampleSetMethod::EstimatedTime(const std::vector<int>& listed) const
{
    std::vector<int> order = listed;
    if (order.empty()) {
        order.resize(lines.size());
        std::iota(order.begin(), order.end(), 0);
    }
    const auto valid = [this](int index) { return index >= 0 && index < int(lines.size()); };
    double minutes = 0.0;
    // Pairs are sought among neighbours in `order`, not in the table. Front and rear lines of 10
    // minutes each add 10, because ++i skips the second; a third line then starts a new pair. An
    // index out of range adds nothing and also parts its neighbours.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (!valid(order[i]))
            continue;
        const SampleSetLine& line = lines[std::size_t(order[i])];
        minutes += line.EstimatedTime();
        if (dualTower && i + 1 < order.size() && valid(order[i + 1]) &&
            line.CanInjectWith(lines[std::size_t(order[i + 1])]))
            ++i;
    }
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

// The lines are replaced as they are read, so after false the method may be partly changed.
bool SampleSetMethod::ReadBody(QDataStream& in)
{
    quint16 format = 0;
    quint32 count = 0;
    if (!ReadFormat(in, kSampleSetMethodFormat, format))
        return false;
    in >> count;
    lines.clear();
    // The status check ends the loop when the stream runs out, whatever count was read.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        SampleSetLine line;
        if (!line.Read(in, format))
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
