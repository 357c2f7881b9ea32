#include <model/data/MethSet.h>
#include <model/data/ModelStream.h>

IMPLEMENT_DYNCREATE(MethSet, Method)

namespace {
// 2 adds the second lines, the expected masses, the derived channels and the GPC channel sets; a set
// of format 1 reads with them empty. 3 adds the GPC combination of each derived channel, 4 the kind of
// each channel of 3D data (single, whole range, timed wavelengths, formula) with what that kind needs,
// 5 the report method the set's data are reported with.
constexpr quint16 kMethSetFormat = 5;
} // namespace

// Global (not in the anonymous namespace) so the vector operators find them by argument lookup.
static QDataStream& operator<<(QDataStream& out, const MethSetLine& line)
{
    return out << line.channel << line.procMethName;
}

static QDataStream& operator>>(QDataStream& in, MethSetLine& line)
{
    return in >> line.channel >> line.procMethName;
}

static QDataStream& operator<<(QDataStream& out, const ExpectedMassLine& line)
{
    return out << line.name << line.mass;
}

static QDataStream& operator>>(QDataStream& in, ExpectedMassLine& line)
{
    return in >> line.name >> line.mass;
}

static QDataStream& operator<<(QDataStream& out, const LSChannelSetLine& line)
{
    return out << line.channel << qint32(line.use);
}

static QDataStream& operator>>(QDataStream& in, LSChannelSetLine& line)
{
    qint32 use = 0;
    in >> line.channel >> use;
    line.use = use;
    return in;
}

static QDataStream& operator<<(QDataStream& out, const GpcChannelSet& set)
{
    return out << set.name << set.concentrationChannel << set.viscometerChannel << set.flagA << set.flagB
               << set.lightScatteringLines;
}

static QDataStream& operator>>(QDataStream& in, GpcChannelSet& set)
{
    return in >> set.name >> set.concentrationChannel >> set.viscometerChannel >> set.flagA >> set.flagB >>
           set.lightScatteringLines;
}

static QDataStream& operator<<(QDataStream& out, const ClonePtr<Chan2DDerived>& channel)
{
    const Chan2DDerived empty;
    const Chan2DDerived& c = channel ? *channel : empty;
    return out << c.name << c.firstChannel << c.secondChannel << c.value << c.width;
}

// The GPC combinations of the derived channels follow the channel sets (format 3), so that a body of
// format 2 reads its channels as it always did.
static void writeGpcCombinations(QDataStream& out, const Chan2DDeriveds& channels)
{
    out << quint32(channels.size());
    for (const ClonePtr<Chan2DDerived>& channel : channels) {
        const Chan2DDerived empty;
        const Chan2DDerived& c = channel ? *channel : empty;
        out << qint32(c.sourceKind) << c.firstFactor << c.secondFactor << c.timeOffset << c.secondTimeOffset
            << qint32(c.combinationKind);
    }
}

static bool readGpcCombinations(QDataStream& in, Chan2DDeriveds& channels)
{
    quint32 count = 0;
    in >> count;
    if (count != channels.size())
        return false;
    for (ClonePtr<Chan2DDerived>& c : channels) {
        qint32 sourceKind = -1, combinationKind = 0;
        in >> sourceKind >> c->firstFactor >> c->secondFactor >> c->timeOffset >> c->secondTimeOffset >>
            combinationKind;
        c->sourceKind = sourceKind;
        c->combinationKind = combinationKind;
    }
    return in.status() == QDataStream::Ok;
}

static QDataStream& operator<<(QDataStream& out, const PDATimedWavelength& step)
{
    return out << step.startTime << step.wavelength;
}

static QDataStream& operator>>(QDataStream& in, PDATimedWavelength& step)
{
    return in >> step.startTime >> step.wavelength;
}

// Like the GPC combinations, the 3D kinds follow everything earlier formats wrote (format 4).
static void writeKinds(QDataStream& out, const Chan2DDeriveds& channels)
{
    for (const ClonePtr<Chan2DDerived>& channel : channels) {
        const Chan2DDerived empty;
        const Chan2DDerived& c = channel ? *channel : empty;
        out << qint32(c.sourceType) << qint32(c.kind) << c.rangeEnd << c.thirdValue << c.timedWavelengths
            << c.formula << c.description << c.generatedDescription;
    }
}

static bool readKinds(QDataStream& in, Chan2DDeriveds& channels)
{
    for (ClonePtr<Chan2DDerived>& c : channels) {
        qint32 sourceType = 0, kind = 0;
        in >> sourceType >> kind >> c->rangeEnd >> c->thirdValue >> c->timedWavelengths >> c->formula >>
            c->description >> c->generatedDescription;
        c->sourceType = sourceType;
        c->kind = kind;
    }
    return in.status() == QDataStream::Ok;
}

static QDataStream& operator>>(QDataStream& in, ClonePtr<Chan2DDerived>& channel)
{
    auto c = std::make_unique<Chan2DDerived>();
    in >> c->name >> c->firstChannel >> c->secondChannel >> c->value >> c->width;
    channel = std::move(c);
    return in;
}

MethSet::MethSet() : Method(kMethodSet) {}

void MethSet::WriteBody(QDataStream& out) const
{
    out << kMethSetFormat << instMethName << defaultProcMethName << lines << blankSubtraction << secondLines
        << expectedMassLines << static_cast<const std::vector<ClonePtr<Chan2DDerived>>&>(derivedChannels)
        << static_cast<const std::vector<GpcChannelSet>&>(gpcChannelSets);
    writeGpcCombinations(out, derivedChannels);
    writeKinds(out, derivedChannels);
    out << reportMethodName;
}

bool MethSet::ReadBody(QDataStream& in)
{
    quint16 format = 0;
    if (!ReadFormat(in, kMethSetFormat, format))
        return false;
    in >> instMethName >> defaultProcMethName >> lines >> blankSubtraction;
    secondLines.clear();
    expectedMassLines.clear();
    derivedChannels.clear();
    gpcChannelSets.clear();
    if (format >= 2)
        in >> secondLines >> expectedMassLines >>
            static_cast<std::vector<ClonePtr<Chan2DDerived>>&>(derivedChannels) >>
            static_cast<std::vector<GpcChannelSet>&>(gpcChannelSets);
    if (format >= 3 && !readGpcCombinations(in, derivedChannels))
        return false;
    if (format >= 4 && !readKinds(in, derivedChannels))
        return false;
    reportMethodName = CString();
    if (format >= 5)
        in >> reportMethodName;
    return in.status() == QDataStream::Ok;
}
