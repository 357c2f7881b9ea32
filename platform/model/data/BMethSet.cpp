/*
 * Assembles a method set from instrument types or from an existing instrument method, then stores
 * its parts under one name. Build comes first, SetChannelFlags next where the flags are wanted,
 * and StoreAs last; a later Build replaces the setups and loses the flags. StoreAs writes the
 * instrument method first, then the processing methods named after its channels, and the set
 * itself only when its lines are complete.
 */
#include <model/data/BMethSet.h>

#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>

#include <model/data/ModelStatus.h>

IMPLEMENT_DYNCREATE(BMethSet, MethSet)

namespace {

// Instrument types that have a setup, and the setup each gets.
struct SetupKind
{
    int type;
    const char* name;
};
constexpr SetupKind kSetupKinds[] = {
    {1, "Lumbry"}, {2, "Sim"},      {3, "Tcm"},     {4, "Ostrel"},   {9, "Oskel"},
    {13, "Pcm"},   {23, "Brannoc"}, {29, "Tevrin"}, {32, "Lumbry2"},
};

// The one trailing blank some detectors put after a channel name is not part of the name.
CString channelName(const std::vector<CString>& channels, std::size_t index)
{
    // An index past the known channels still gets a usable name, counted from one: index 2 with
    // two channels gives "Ch3".
    if (index >= channels.size())
        return CString(QStringLiteral("Ch%1").arg(index + 1));
    QString name = channels[index].toQString();
    if (name.endsWith(u' '))
        name.chop(1);
    return CString(name);
}

} // namespace

std::optional<InstSetup> BMethSet::MakeInstSetup(int type, int sameTypeBefore)
{
    for (const SetupKind& kind : kSetupKinds) {
        if (kind.type != type)
            continue;
        InstSetup setup(type);
        setup.SetName(kind.name);
        // Only type 1 is numbered by its position among its like; types 1, 1, 4 get the instance
        // numbers 1, 2, 1.
        setup.instanceNumber = type == 1 ? 1 + sameTypeBefore : 1;
        return setup;
    }
    return std::nullopt;
}

void BMethSet::Build(const std::vector<int>& instrumentTypes, bool skipProcessingMethods,
                     const InstMeth* current)
{
    instMeth.setups.clear();
    procMeths.clear();
    // A given instrument method takes precedence, and the instrument types are then not looked at.
    if (current) {
        instMeth.setups = current->setups;
    } else {
        std::vector<int> seen;
        for (const int type : instrumentTypes) {
            const int before = int(std::count(seen.begin(), seen.end(), type));
            seen.push_back(type);
            if (std::optional<InstSetup> setup = MakeInstSetup(type, before))
                instMeth.setups.push_back(*setup);
        }
    }
    if (!skipProcessingMethods) {
        for (int i = 0; i < 3; ++i)
            procMeths.push_back(ProcMeth::Make(1));
    }
}

// The bits are added to whatever flags a setup already has. Only the first setup of types 29 and
// 32 and the first two of type 1 are touched: types 1, 1, 1, 29 gain 0x1, 0x1, nothing and 0x3.
void BMethSet::SetChannelFlags()
{
    int lumbry = 0;
    bool tevrin = false, lumbry2 = false;
    for (InstSetup& setup : instMeth.setups) {
        if (setup.GetType() == 29 && !tevrin) {
            setup.flags |= 0x3; // the first two channels
            tevrin = true;
        } else if (setup.GetType() == 1 && lumbry < 2) {
            setup.flags |= 0x1;
            ++lumbry;
        } else if (setup.GetType() == 32 && !lumbry2) {
            setup.flags |= 0x3;
            lumbry2 = true;
        }
    }
}

int BMethSet::StoreAs(const CString& name)
{
    ProjectContext* context = ProjectContext::Current();
    const CString user = context ? context->UserName() : CString();
    // Checked before any name or line changes, so a refusal leaves the object untouched.
    if (user.IsEmpty())
        return METHOD_NO_USER;

    instMeth.SetName(name);
    instMethName = name;
    instMeth.ReplaceCurrent();
    int rc = instMeth.Store(user);

    lines.clear();
    const std::vector<CString> channels = instMeth.GetChannels(1);
    // The first failing store ends the loop through `rc`, and the method set is then not stored.
    for (std::size_t i = 0; rc == 0 && i < procMeths.size() && i < 3; ++i) {
        const CString channel = channelName(channels, i);
        ProcMeth& proc = *procMeths[i];
        proc.SetName(name + " " + channel);
        proc.flags |= 0x1;
        proc.ReplaceCurrent();
        rc = proc.Store(user);
        // The name is read back from the method, so the line refers to it by the name it actually
        // holds.
        lines.push_back({channel, proc.GetName()});
    }
    if (rc == 0) {
        SetName(name);
        ReplaceCurrent();
        rc = Store(user);
    }
    return rc;
}
