// SimSystem: the simulated instruments: the channels they acquire, the settings an instrument method gives
// them, their flow and the live plot.
#include "InstrumentBus.h"
#include "SetupParameters.h"
#include "SimSystem.h"

#include <model/data/acquisition/AcqStatus.h>
#include <set>

// Keeps the simulated instruments in line with an instrument method and answers questions about
// them. A method passes through SetupInstruments, which has applySetups check and apply the
// settings and then refreshChannels rebuild the channel list from the detectors in use;
// MonitorBaseline adds an acquisition on top. A changed list gets a new identifier, and PlotData
// compares it with the one a plot reader sends. The flow methods work on the same pumps and number
// them in instrument order.
void SimSystem::refreshChannels(const InstSetups* setups)
{
    ChannelInfos channels;
    std::map<int, int> numberOfType;
    for (const BusInstrument* i : m_instruments) {
        if (!i->type->CanDetect())
            continue;
        // With an instrument method, only the detectors it sets up acquire.
        if (setups && !setups->empty() && !setups->Find(i->type->type) &&
            i->type->kind != InstrumentKind::Simulator)
            continue;
        // Counted after the skips above, so detectors that do not acquire leave no gap. The first
        // detector of a type keeps the plain channel name and the second gets a suffix: "A", then
        // "A 2".
        const int number = ++numberOfType[i->type->type];
        for (const InstrumentChannel& c : i->type->channels) {
            ChannelInfo info;
            info.name = CString(number > 1 ? QStringLiteral("%1 %2").arg(c.name).arg(number) : c.name);
            info.units = CString(c.units);
            info.label = info.name;
            info.low = c.low;
            info.high = c.high;
            info.instType = i->type->type;
            info.kind = c.kind;
            info.detectorType = i->type->type;
            info.detectorChannel = number;
            // Channel ids run from 1 through the whole list, across detectors.
            info.channelId = int(channels.size()) + 1;
            channels.push_back(info);
        }
    }
    // Compares name, instrument type and kind in order. An equal list keeps its old identifier, so
    // plot readers need not fetch the channels again after a method that changes none of these.
    const bool same = channels.size() == m_channels.size() &&
                      std::equal(channels.begin(), channels.end(), m_channels.begin(),
                                 [](const ChannelInfo& a, const ChannelInfo& b) {
                                     return a.name == b.name && a.instType == b.instType && a.kind == b.kind;
                                 });
    if (!same) {
        m_channels = channels;
        // The identifier is set after the assignment, which would otherwise overwrite it with that
        // of the local list.
        m_channels.identifier = ++m_channelSetId;
    }
}

// Works in two passes: the first reads and checks each setup into `changes`, the second writes
// them to the instruments and cannot fail. A setup that matches no instrument is passed over
// without an error, and an instrument without a setup gets no change.
int SimSystem::applySetups(const InstSetups& setups)
{
    // Checked in full before anything changes, so a refused method leaves the instruments as they were.
    struct Change
    {
        BusInstrument* instrument;
        // Points into the caller's setups, so a Change must not outlive the call.
        const InstSetup* setup;
        std::map<QString, double> parameters;
        std::optional<CollectorProgram> program;
    };
    std::vector<Change> changes;
    std::map<int, int> seen;
    for (BusInstrument* i : m_instruments) {
        const int nth = seen[i->type->type]++;
        // The nth setup of the instrument's type drives the nth instrument of that type.
        int k = 0;
        for (const InstSetup& s : setups) {
            // k goes up only for setups of this type, because the type test comes first. With two
            // pumps of one type, the second has nth 1 and skips the first matching setup.
            if (s.GetType() != i->type->type || k++ != nth)
                continue;
            Change change{i, &s, {}, {}};
            if (i->type->CanCollect()) {
                // A collector's program is text (its mode, its windows); nothing else of it is read.
                CollectorProgram program;
                if (!CollectorProgram::Read(s.parameters, program))
                    return ACQ_BAD_ARGUMENT;
                change.program = program;
                changes.push_back(std::move(change));
                continue;
            }
            // The settings the simulation acts on must be numbers; a detector's other settings (the
            // channels a GPC detector pairs with) may be text.
            std::set<QString> texts;
            if (!ReadSetupParameters(s.parameters, change.parameters, &texts))
                return ACQ_BAD_ARGUMENT;
            for (const char* setting : {"flow", "wavelength", "samplingRate", "temperature"})
                if (texts.count(QString::fromLatin1(setting)) != 0)
                    return ACQ_BAD_ARGUMENT;
            // An absent setting gives an empty optional, so the range checks below pass over it.
            const auto value = [&change](const char* name) {
                auto it = change.parameters.find(QString::fromLatin1(name));
                return it == change.parameters.end() ? std::optional<double>()
                                                     : std::optional<double>(it->second);
            };
            // A pump setup without a "flow" parameter is checked with its first flow, the same
            // fallback used when the change is applied. Both places must agree, or an unchecked
            // flow could be set.
            if (i->type->CanPump() && !i->type->IsFlowValid(value("flow").value_or(s.flows[0])))
                return ACQ_BAD_ARGUMENT;
            if (auto w = value("wavelength");
                w && (!i->type->Has(QStringLiteral("wavelength")) || *w < 190.0 || *w > 800.0))
                return ACQ_BAD_ARGUMENT;
            // Refused on anything but a detector; the rate must be above 0 and at most 100.
            if (auto r = value("samplingRate"); r && (!i->type->CanDetect() || !(*r > 0.0) || *r > 100.0))
                return ACQ_BAD_ARGUMENT;
            if (auto t = value("temperature");
                t && (i->type->kind != InstrumentKind::Oven || *t < i->type->oven.minTemperature ||
                      *t > i->type->oven.maxTemperature))
                return ACQ_BAD_ARGUMENT;
            changes.push_back(std::move(change));
        }
    }
    // A collector the method does not set up collects nothing.
    for (BusInstrument* i : m_instruments)
        if (i->type->CanCollect())
            i->program.reset();
    // Programs were reset just before this loop, so the order matters: the loop puts back those
    // the method defines.
    for (Change& c : changes) {
        if (c.instrument->type->CanCollect()) {
            c.instrument->program = c.program;
            continue;
        }
        const auto value = [&c](const char* name, double fallback) {
            auto it = c.parameters.find(QString::fromLatin1(name));
            return it == c.parameters.end() ? fallback : it->second;
        };
        BusInstrument* i = c.instrument;
        if (i->type->CanPump())
            i->flow = value("flow", c.setup->flows[0]);
        // These three fall back to the instrument's present value, so a setting the method leaves
        // out stays as it was. Flow differs: it falls back to the setup.
        i->wavelength = value("wavelength", i->wavelength);
        i->samplingRate = value("samplingRate", i->samplingRate);
        i->temperature = value("temperature", i->temperature);
    }
    return ACQ_OK;
}

Flow SimSystem::GetFlow() const
{
    Flow flow;
    int number = 0;
    for (const BusInstrument* i : m_instruments) {
        if (!i->type->CanPump())
            continue;
        OneFlow f;
        f.pumpType = i->type->type;
        // Numbers count pumps alone, from 1 in instrument order, which is how ChangeFlow finds its
        // pump.
        f.number = ++number;
        f.flowRate = i->flow;
        std::copy(std::begin(i->composition), std::end(i->composition), std::begin(f.composition));
        f.limits[0] = 0.0;
        f.limits[1] = i->type->pump.maxFlow;
        // Pressure is derived from the flow, not stored: a flow of 2 with a back pressure of 50
        // per unit reads 100, and a stopped pump reads 0.
        f.pressure = i->flow * i->type->pump.backPressurePerFlow;
        std::copy(std::begin(i->type->pump.flowChannels), std::end(i->type->pump.flowChannels),
                  std::begin(f.channelIds));
        flow.push_back(f);
    }
    return flow;
}

// Sets rate and composition of the pump with the wanted number, after all checks, so a refusal
// changes nothing. A number that fits no pump is a bad argument too.
int SimSystem::ChangeFlow(const OneFlow& wanted)
{
    int number = 0;
    for (BusInstrument* i : m_instruments) {
        if (!i->type->CanPump() || ++number != wanted.number)
            continue;
        // Pump type 0 leaves the type open; any other value must be that of the numbered pump.
        if ((wanted.pumpType != 0 && wanted.pumpType != i->type->type) ||
            !i->type->IsFlowValid(wanted.flowRate))
            return ACQ_BAD_ARGUMENT;
        double total = 0.0;
        // Shares beyond the pump's reservoirs must be exactly zero. With two reservoirs 60/40/0/0
        // passes, while 60/30/10/0 is refused although it adds up to 100.
        for (int c = 0; c < 4; ++c) {
            if (wanted.composition[c] < 0.0 ||
                (c >= i->type->pump.reservoirs && wanted.composition[c] != 0.0))
                return ACQ_BAD_ARGUMENT;
            total += wanted.composition[c];
        }
        if (!(std::fabs(total - 100.0) <= 1e-6)) // NaN included
            return ACQ_BAD_ARGUMENT;
        i->flow = wanted.flowRate;
        std::copy(std::begin(wanted.composition), std::end(wanted.composition), std::begin(i->composition));
        return ACQ_OK;
    }
    return ACQ_BAD_ARGUMENT;
}

// Sets the rates to zero and leaves compositions alone, so a later flow change starts from a known
// mixture.
void SimSystem::StopFlow()
{
    for (BusInstrument* i : m_instruments)
        if (i->type->CanPump())
            i->flow = 0.0;
}

int SimSystem::SetupInstruments(const InstSetups& setups)
{
    Step();
    if (m_state != SystemStatus::kIdle)
        return ACQ_BUSY;
    if (const int rc = applySetups(setups); rc != ACQ_OK)
        return rc;
    // Follows applySetups so that a refused method leaves the channel list and its identifier
    // unchanged.
    refreshChannels(&setups);
    return ACQ_OK;
}

int SimSystem::MonitorBaseline(const InstSetups& setups)
{
    if (const int rc = SetupInstruments(setups); rc != ACQ_OK)
        return rc;
    m_state = SystemStatus::kBaseline;
    SampleSetLine none;
    none.runTime = 0.0f;
    beginAcquisition(none, false);
    return ACQ_OK;
}

// The checks go from the outside in: a wrong channel list first, then no acquisition, then windows
// that lie in the past. Until these are passed, `out` is left untouched.
int SimSystem::PlotData(const PlotSettings& settings, QByteArray& out)
{
    Step();
    if (settings.identifier != m_channels.identifier)
        return ACQ_PLOT_CHANNELS_CHANGED;
    if (!m_acquisition)
        return ACQ_PLOT_NO_DATA;
    // A reader whose time windows all end before the newest point is told to ask again for a later one.
    const double elapsed = m_acquisition->ElapsedMinutes(FrameworkClock::instance().now());
    // At 10 minutes, windows ending at 5 and 8 are stale together, but one ending at 12 is enough
    // to get data. A spectrum, or a window whose end is not after its start, also keeps the
    // request alive.
    const bool stale = std::all_of(settings.begin(), settings.end(), [elapsed](const PlotSetting& s) {
        return s.plotType != PlotSetting::kSpectrum && s.windowEnd > s.windowStart && s.windowEnd < elapsed;
    });
    // all_of is true for an empty list, so a request without settings must be excluded here.
    if (!settings.empty() && stale)
        return ACQ_PLOT_REREQUEST;
    int points = 0;
    out = m_acquisition->PlotRecords(settings, &points);
    return points > 0 ? ACQ_PLOT_DATA : ACQ_PLOT_NO_DATA;
}
