// Runs on the real server: two clients on one simulated system, a two-line sample set acquired on the
// manual clock, and the stored data checked against the column model.
#include "AcqServerProcess.h"
#include "AcquiredSampleSet.h"
#include "LoggedOnUser.h"

#include <QtEndian>
#include <framework/core/FrameworkClock.h>
#include <gtest/gtest.h>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstMeth.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <servers/acquisition/ColumnModel.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// The server is started with this text for LC1 and m_model loads the same text, so the expected
// apex times come from the numbers that shape the signal. Mix B holds half of Mix A's A and no B;
// the peak counts and the height ratio in the first test depend on that.
const char* const kSimulation = R"({
  "seed": 11,
  "baseline": {"offset": 0.001, "drift": 0.0005, "noise": 0.00001},
  "components": [
    {"name": "A", "retention": 1.0, "sigma": 0.03, "tau": 0.02, "response": 1.0, "lambdaMax": 254, "bandwidth": 25},
    {"name": "B", "retention": 2.2, "sigma": 0.04, "tau": 0.01, "response": 0.6, "lambdaMax": 300, "bandwidth": 30}
  ],
  "samples": {"Mix A": {"A": 1.0, "B": 2.0}, "Mix B": {"A": 0.5}}
})";

// time is the sample's index times the sampling interval, so it has the interval's unit, minutes
// here. height is the raw signal value with the baseline still in it.
struct Peak
{
    double time;
    double height;
};

// Local maxima of a sampled signal above a fraction of its largest value; maxima closer than `merge`
// minutes count as one.
std::vector<Peak> localMaxima(const std::vector<double>& y, double interval, double merge = 0.05)
{
    std::vector<Peak> peaks;
    // The signal must hold at least one value, because the iterator from max_element is
    // dereferenced unchecked.
    const double top = *std::max_element(y.begin(), y.end());
    for (std::size_t i = 1; i + 1 < y.size(); ++i) {
        // Strictly above the left neighbour but only not below the right one: a flat top counts
        // once, at its first sample. In 1, 3, 3, 1 only index 1 passes. The 5 % floor keeps
        // baseline noise from counting as peaks.
        if (!(y[i] > y[i - 1] && y[i] >= y[i + 1] && y[i] > 0.05 * top))
            continue;
        const Peak p{double(i) * interval, y[i]};
        // The distance is taken from the last peak kept, which is enough because maxima are found
        // in time order. With maxima at 1.00 and 1.03 only the higher stays, and on a tie the
        // earlier one.
        if (!peaks.empty() && p.time - peaks.back().time < merge) {
            if (p.height > peaks.back().height)
                peaks.back() = p;
        } else {
            peaks.push_back(p);
        }
    }
    return peaks;
}

class AcquisitionRun : public ::testing::Test
{
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests may use m_node and
    // m_methodId without checking them again.
    void SetUp() override
    {
        m_location = testdb::Fresh(testdb::Backend::SQLite);
        ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
        Password::SetHashLimits(Password::HashLimits::Minimum);

        SampleSetMethod method;
        method.SetName(CString("TwoLines"));
        SampleSetLine first(SampleSetLine::kInjectSamples);
        first.sampleName = CString("Mix A");
        first.platePosition = CString("1:A,1");
        first.injVolume = 10.0f;
        first.runTime = 4.0f;
        // The copy carries over the 4-minute run time, so each line lasts 4 minutes and the whole
        // set 8. The clock steps in the tests are chosen to fit these lengths.
        SampleSetLine second = first;
        second.sampleName = CString("Mix B");
        second.platePosition = CString("1:A,2");
        second.injVolume = 5.0f;
        method.lines = {first, second};
        ASSERT_EQ(method.Store(CString("chem"), CString("for the run")), 0);
        // Queue entries refer to the method by this id, so it is read once the method has been
        // stored.
        m_methodId = method.GetId();

        const QString simulation = AcqServerProcess::SimulationFolder({{"LC1", kSimulation}});
        ASSERT_TRUE(m_model.LoadJson(kSimulation));

        ASSERT_TRUE(m_server.Start(m_location.folder, simulation));
        m_node = m_server.Node();
        ASSERT_TRUE(m_server.MakeSystem(*m_node));
    }

    // Builds an entry for the stored two-line method in which only the set name varies. The id is
    // left alone: AppendEntry fills it in on the object passed, so a test keeps that object to
    // address the entry later.
    SampleSetQueueEntry entry(const char* setName) const
    {
        SampleSetQueueEntry e;
        e.user = CString("chem");
        e.project = CString("DEMO");
        e.methodId = m_methodId;
        e.methodName = CString("TwoLines");
        e.sampleSetName = CString(setName);
        return e;
    }

    // GetStatus hands over a heap object, which the unique_ptr frees. If none comes back, a
    // default SystemStatus takes its place, so callers can dereference the result at once while
    // the EXPECT reports the failure.
    std::unique_ptr<SystemStatus> status(ChromSys& client)
    {
        SystemStatus* s = nullptr;
        EXPECT_EQ(client.GetStatus(&s), ACQ_OK);
        return std::unique_ptr<SystemStatus>(s ? s : new SystemStatus);
    }

    SqlDatabaseLocation m_location;
    LoggedOnUser m_user;
    quint32 m_methodId = 0;
    ColumnModel m_model;
    AcqServerProcess m_server;
    // Declared after m_server and so destroyed before it: members go in reverse order, and the
    // node object came from that server.
    std::unique_ptr<ASUtil> m_node;
};

TEST_F(AcquisitionRun, TwoClientsWatchATwoLineSetWhoseDataLandsWhereTheColumnPutIt)
{
    ChromSys main, second;
    ASSERT_EQ(main.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    ASSERT_EQ(second.Connect(CString(), CString("LC1"), CString("admin"), CString("DEMO")), ACQ_OK);
    CStringArray users;
    ASSERT_EQ(main.GetCurrentUsers(users), ACQ_OK);
    EXPECT_EQ(users.GetSize(), 2);
    EXPECT_EQ(status(main)->runState, SystemStatus::kIdle);

    SampleSetQueueEntry run = entry("Run 1");
    ASSERT_EQ(main.AppendEntry(run), ACQ_OK);
    EXPECT_NE(run.id, 0u);
    // Read through the other client on purpose: the run belongs to the system, not to the
    // connection that queued it.
    auto s = status(second);
    EXPECT_EQ(s->runState, SystemStatus::kInjecting);
    EXPECT_EQ(s->currentLine, 1);
    EXPECT_EQ(s->user, CString("chem"));
    EXPECT_FLOAT_EQ(s->elapsed, 0.0f);
    EXPECT_FLOAT_EQ(s->runLength, 4.0f);

    ASSERT_EQ(m_node->AdvanceClock(60000), ACQ_OK);
    s = status(main);
    EXPECT_EQ(s->currentLine, 1);
    EXPECT_FLOAT_EQ(s->elapsed, 1.0f);
    EXPECT_FLOAT_EQ(s->remaining[2], 3.0f) << "of this injection";
    EXPECT_FLOAT_EQ(s->remaining[1], 4.0f) << "of the set after it";
    EXPECT_FLOAT_EQ(s->remaining[0], 0.0f) << "of the queue";

    // Live plot of the UV channel: one minute at 5 points a second so far.
    ChannelInfos channels;
    ASSERT_EQ(second.GetCurrentChannels(channels), ACQ_OK);
    ASSERT_EQ(channels.size(), 2u);
    const auto uv =
        std::find_if(channels.begin(), channels.end(), [](const ChannelInfo& c) { return c.instType == 4; });
    ASSERT_NE(uv, channels.end());
    PlotSettings settings;
    // The identifier ties plot settings to the channel list they were made from. Any other value
    // is refused, so a client cannot plot by channel ids from an outdated list.
    settings.identifier = channels.identifier + 1;
    // The third value comes back as the first number of the plot's record, so a reply with several
    // plots can be told apart. The window runs from 0 to 10 minutes, and a pixel width of 0 asks
    // for the points unthinned.
    settings.push_back({4, uv->channelId, 0, 0.0, 10.0, 0, PlotSetting::kChannel, -50000.0});
    EXPECT_EQ(second.SetPlots(settings), ACQ_PLOT_CHANNELS_CHANGED) << "settings for another channel set";
    settings.identifier = channels.identifier;
    ASSERT_EQ(second.SetPlots(settings), ACQ_OK);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(second.GetPlotData(&data, &size), ACQ_PLOT_DATA);
    ASSERT_GE(size, 8u);
    // A record is two little-endian 32-bit integers, the plot's number and the point count n,
    // followed by 16 bytes a point. The n times stand together first as doubles.
    const qint32 n = qFromLittleEndian<qint32>(data + 4);
    EXPECT_EQ(qFromLittleEndian<qint32>(data), 0);
    // 60 seconds at 5 points a second, plus the point at time zero: 300 + 1.
    EXPECT_EQ(n, 301);
    ASSERT_EQ(size, 8u + 16u * unsigned(n));
    // The last time is at byte 8 + 8 * 300 = 2408 and must be the full minute.
    EXPECT_NEAR(qFromLittleEndian<double>(data + 8 + 8 * (n - 1)), 1.0, 1e-9);
    // The buffer belongs to the caller and is released with free, not delete. It must go before
    // the next GetPlotData overwrites the pointer.
    std::free(data);

    // A window that ends before the newest point asks for a new request; absurd windows are only empty.
    settings[0].windowEnd = 0.5;
    // The newest point is at minute 1.0, past the window's end at 0.5.
    ASSERT_EQ(second.SetPlots(settings), ACQ_OK);
    EXPECT_EQ(second.GetPlotData(&data, &size), ACQ_PLOT_REREQUEST);
    // Replies without data reset the pointer to null, so there is nothing to free after them.
    EXPECT_EQ(data, nullptr);
    // A start that is not a number, a huge end and a negative width must neither fail nor lose
    // points: all 301 come back.
    settings[0].windowStart = std::numeric_limits<double>::quiet_NaN();
    settings[0].windowEnd = 1e300;
    settings[0].pixelWidth = -5;
    ASSERT_EQ(second.SetPlots(settings), ACQ_OK);
    ASSERT_EQ(second.GetPlotData(&data, &size), ACQ_PLOT_DATA);
    EXPECT_EQ(qFromLittleEndian<qint32>(data + 4), 301);
    std::free(data);
    // The end is still 1e300 from the settings above, so this is the case of no points yet and not
    // the one that asks for a new request.
    settings[0].windowStart = 5.0; // after the newest point
    ASSERT_EQ(second.SetPlots(settings), ACQ_OK);
    EXPECT_EQ(second.GetPlotData(&data, &size), ACQ_PLOT_NO_DATA);

    // The PDA channel at one wavelength, thinned to a 50-pixel plot, and its newest spectrum.
    const auto pda =
        std::find_if(channels.begin(), channels.end(), [](const ChannelInfo& c) { return c.kind == 3; });
    ASSERT_NE(pda, channels.end());
    settings.clear();
    // Two plots of one channel, numbered 0 and 1, are answered in a single buffer with one record
    // after the other.
    settings.push_back({21, pda->channelId, 0, 0.0, 10.0, 50, PlotSetting::kAtWavelength, 254.0});
    settings.push_back({21, pda->channelId, 1, 0.0, 10.0, 0, PlotSetting::kSpectrum, -50000.0});
    ASSERT_EQ(second.SetPlots(settings), ACQ_OK);
    ASSERT_EQ(second.GetPlotData(&data, &size), ACQ_PLOT_DATA);
    const qint32 thinned = qFromLittleEndian<qint32>(data + 4);
    EXPECT_GT(thinned, 1);
    // Thinning may keep up to two points a pixel, so 50 pixels allow 100 of the 301 points.
    EXPECT_LE(thinned, 100);
    // The second record starts right behind the first one's 8-byte head and 16 bytes a point. With
    // 100 points that is byte 1608.
    const unsigned char* spectrumRecord = data + 8 + 16 * thinned;
    EXPECT_EQ(qFromLittleEndian<qint32>(spectrumRecord), 1);
    // The spectrum has one point every 2 units of the channel's range, both ends included. The 101
    // points in the size check below thus mean a range of 200: 200 / 2 + 1.
    EXPECT_EQ(qFromLittleEndian<qint32>(spectrumRecord + 4), qint32(pda->high - pda->low) / 2 + 1);
    EXPECT_EQ(size, 8u + 16u * unsigned(thinned) + 8u + 16u * 101u);
    std::free(data);

    // The second client goes away mid-run: the run carries on.
    second.Disconnect();
    ASSERT_EQ(m_node->AdvanceClock(180000), ACQ_OK);
    s = status(main);
    EXPECT_EQ(s->runState, SystemStatus::kInjecting);
    EXPECT_EQ(s->currentLine, 2);
    EXPECT_FLOAT_EQ(s->elapsed, 0.0f);
    Ids chromIds;
    ASSERT_EQ(main.GetCurrentChromIds(chromIds), ACQ_OK);
    EXPECT_EQ(chromIds.size(), 2u);
    ASSERT_EQ(main.GetCurrentUsers(users), ACQ_OK);
    EXPECT_EQ(users.GetSize(), 1);

    ASSERT_EQ(m_node->AdvanceClock(240000), ACQ_OK);
    EXPECT_EQ(status(main)->runState, SystemStatus::kIdle);

    // The stored data: one set, two injections, a UV and a PDA chromatogram each.
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Run 1")), 0);
    // A set that ran to its end offers nothing to resume, unlike the stopped ones in later tests.
    EXPECT_FALSE(set.resumable);
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    ASSERT_EQ(injections.size(), 2u);
    // Gets one height from each injection's UV chromatogram, in injection order, so index 0 is Mix
    // A and index 1 is Mix B.
    std::vector<double> heightsOfA;
    for (std::size_t k = 0; k < injections.size(); ++k) {
        SCOPED_TRACE(k);
        Ids chroms;
        ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections[k], chroms), 0);
        ASSERT_EQ(chroms.size(), 2u);
        for (quint32 id : chroms) {
            std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
            ASSERT_TRUE(chrom);
            if (auto* c2 = dynamic_cast<Chrom2D*>(chrom.get())) {
                // 4 minutes * 60 seconds * 5 points, plus the one at time zero.
                EXPECT_EQ(c2->values.size(), 1201u);
                const std::vector<Peak> peaks = localMaxima(c2->values, c2->sampleInterval);
                // Mix A holds both components, Mix B only A.
                ASSERT_EQ(peaks.size(), k == 0 ? 2u : 1u);
                // The peak's index serves as the component's index in the model. That holds
                // because the peaks come in time order and the simulation lists A, which elutes
                // first, before B. A maximum can only fall on a sample, hence the tolerance of one
                // interval.
                for (std::size_t p = 0; p < peaks.size(); ++p)
                    EXPECT_NEAR(peaks[p].time, m_model.ApexTime(p), c2->sampleInterval + 1e-9);
                heightsOfA.push_back(peaks[0].height);
            } else if (auto* c3 = dynamic_cast<Chrom3D*>(chrom.get())) {
                // At A's apex the spectrum peaks at A's absorbance maximum.
                const std::size_t at = std::size_t(std::lround(m_model.ApexTime(0) / c3->sampleInterval));
                ASSERT_LT(at, c3->SpectrumCount());
                const double* spectrum = c3->Spectrum(at);
                const int best = int(std::max_element(spectrum, spectrum + c3->wavelengthCount) - spectrum);
                EXPECT_NEAR(c3->wavelengthStart + best * c3->wavelengthStep, 254.0, c3->wavelengthStep);
            } else {
                ADD_FAILURE() << "unexpected chromatogram class";
            }
        }
    }
    // Half the amount and half the volume: a quarter of the height.
    ASSERT_EQ(heightsOfA.size(), 2u);
    EXPECT_NEAR(heightsOfA[1] / heightsOfA[0], 0.25, 0.01);

    // The server dies: the next poll says the connection is lost.
    m_server.Kill();
    // Starts as null, so the checks below also show that a failed poll hands out no object. A
    // second poll gives the same answer again.
    SystemStatus* lost = nullptr;
    EXPECT_EQ(main.GetStatus(&lost), ACQ_CONNECTION_LOST);
    EXPECT_EQ(lost, nullptr);
    EXPECT_EQ(main.GetStatus(&lost), ACQ_CONNECTION_LOST);
}

// The standard's line asks for two injections and the sample's for one, so the set holds three.
// The vials are compared by position in that order.
TEST_F(AcquisitionRun, ReplicatesOfATypedLineShareOneVialThatKeepsTheLinesNameAndAmounts)
{
    SampleSetLine standard = acquired::InjectLine("Mix A", 1.0f);
    // A person chooses the standards function and names no sample type: the vial is a standard all the
    // same, or review would not calibrate it.
    standard.function = SampleSetLine::kInjectStandards;
    standard.injections = 2;
    standard.sampleAmount = 25.5;
    standard.dilution = 10.0;
    standard.componentAmounts = {{"A", 1.0}, {"B", 2.0}};
    SampleSetLine sample = acquired::InjectLine("Mix B", 1.0f);
    sample.platePosition = CString("1:A,2");
    const quint32 setId = acquired::RunSampleSet(*m_node, "LC1", "Typed", {standard, sample}, "chem");
    ASSERT_FALSE(ModelDb::IsNull(setId));

    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(setId, injections), 0);
    ASSERT_EQ(injections.size(), 3u);
    std::vector<quint32> vials;
    for (quint32 id : injections) {
        InjectionDB injection;
        ASSERT_EQ(injection.Fetch(id), 0);
        vials.push_back(injection.vialId);
    }
    EXPECT_EQ(vials[0], vials[1]) << "both injections of the standard come from its one vial";
    EXPECT_NE(vials[1], vials[2]);

    VialDB vial;
    ASSERT_EQ(vial.Fetch(vials[0]), 0);
    EXPECT_EQ(vial.sampleName, CString("Mix A"));
    // The type follows from the line's function alone, as no sample type was set above.
    EXPECT_EQ(vial.sampleType, 2);
    // Exact comparison is fine here: 25.5 and 10.0 have exact binary values, so storing them must
    // not change them.
    EXPECT_EQ(vial.sampleAmount, 25.5);
    EXPECT_EQ(vial.dilution, 10.0);
    VialAmounts::Amounts amounts;
    ASSERT_EQ(VialAmounts::Fetch(vials[0], amounts), 0);
    EXPECT_EQ(amounts, (VialAmounts::Amounts{{"A", 1.0}, {"B", 2.0}}));

    ASSERT_EQ(vial.Fetch(vials[2]), 0);
    EXPECT_EQ(vial.sampleName, CString("Mix B"));
    EXPECT_EQ(vial.dilution, 1.0);
    // amounts still holds the standard's two components, so this also checks that Fetch empties
    // the map when a vial has none.
    ASSERT_EQ(VialAmounts::Fetch(vials[2], amounts), 0);
    EXPECT_TRUE(amounts.empty());
}

// One set is taken through waiting, editing, pausing and stopping, and each stage starts from the
// state the last one left. The first calls find an idle system and must be refused with a code.
TEST_F(AcquisitionRun, PauseWaitForUserStopAndTheQueue)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    EXPECT_EQ(client.PauseCurrentSampleSetMethod(10080.0f), ACQ_NOT_RUNNING);
    EXPECT_EQ(client.StopInjecting(kStopNow, 0, 0, CString()), ACQ_NOT_RUNNING);
    EXPECT_EQ(client.RemoveEntry(12345), ACQ_NO_ENTRY);
    EXPECT_EQ(client.SetRunModeImmediate(1), ACQ_NOT_RUNNING);

    // A set that waits for the user before it starts, and two more behind it.
    SampleSetQueueEntry first = entry("Paused"), second = entry("Second"), third = entry("Third");
    first.waitForUser = true;
    ASSERT_EQ(client.AppendEntry(first), ACQ_OK);
    ASSERT_EQ(client.AppendEntry(second), ACQ_OK);
    ASSERT_EQ(client.AppendEntry(third), ACQ_OK);
    // While the set waits for the user the clock moves but the injection does not: the state is
    // already injecting, yet elapsed stays at 0.
    ASSERT_EQ(m_node->AdvanceClock(30000), ACQ_OK);
    auto s = status(client);
    EXPECT_EQ(s->runState, SystemStatus::kInjecting);
    EXPECT_TRUE(s->waitingForUser);
    EXPECT_FLOAT_EQ(s->elapsed, 0.0f);

    SampleSetQueueEntries queue;
    SampleSetQueueEntry* current = nullptr;
    // The running entry comes back separately as an object the caller must delete, while the list
    // holds only those behind it: three appended, two listed.
    ASSERT_EQ(client.ReadQueue(queue, &current), ACQ_OK);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, first.id);
    delete current;
    ASSERT_EQ(queue.size(), 2u);
    // Positions count from 0 among the waiting entries, so 1 is the last of two and the order
    // becomes third, second.
    ASSERT_EQ(client.MoveEntry(second.id, 1), ACQ_OK); // to the end
    ASSERT_EQ(client.ReadQueue(queue, &current), ACQ_OK);
    delete current;
    EXPECT_EQ(queue[0].id, third.id);
    // With third dormant and second removed below, nothing is left that may start by itself. The
    // idle state checked after the stop depends on this.
    EXPECT_EQ(client.SetEntryDormant(third.id, true), ACQ_OK);
    EXPECT_EQ(client.SetEntrySampleSetName(9999, CString("x")), ACQ_NO_ENTRY);
    EXPECT_EQ(client.RemoveEntry(second.id), ACQ_OK);

    SampleSetMethod* running = nullptr;
    ASSERT_EQ(client.GetCurrentSampleSetMethod(&running), ACQ_OK);
    ASSERT_TRUE(running);
    EXPECT_EQ(running->lines.size(), 2u);
    delete running;
    EXPECT_EQ(client.SetRunModeImmediate(2), ACQ_OK);
    // A copy of the entry as appended, id included, so only the comment differs.
    SampleSetQueueEntry edited = first;
    edited.comment = CString("edited while running");
    ASSERT_EQ(client.ReplaceCurrentEntry(edited), ACQ_OK);
    ASSERT_EQ(client.ReadQueue(queue, &current), ACQ_OK);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->comment, CString("edited while running"));
    EXPECT_EQ(current->id, first.id) << "the running entry keeps its id";
    delete current;

    ASSERT_EQ(client.WaitForUserIsOver(), ACQ_OK);
    // The wait can be ended only once; a second call is refused although the set itself is running
    // by now.
    EXPECT_EQ(client.WaitForUserIsOver(), ACQ_NOT_RUNNING);
    // A pause asked for mid-injection starts when the injection is complete and holds line 2 back.
    ASSERT_EQ(client.PauseCurrentSampleSetMethod(10080.0f), ACQ_OK);
    ASSERT_EQ(m_node->AdvanceClock(5 * 60000), ACQ_OK);
    s = status(client);
    EXPECT_TRUE(s->paused);
    EXPECT_EQ(s->currentLine, 2);
    EXPECT_FLOAT_EQ(s->elapsed, 0.0f);
    ASSERT_EQ(client.ResumeCurrentSampleSetMethod(), ACQ_OK);
    ASSERT_EQ(m_node->AdvanceClock(60000), ACQ_OK);
    s = status(client);
    EXPECT_FALSE(s->paused);
    EXPECT_FLOAT_EQ(s->elapsed, 1.0f);

    // Stop now: the minute acquired so far is kept and the set can be resumed.
    ASSERT_EQ(client.StopInjecting(kStopNow, 1, 0, CString("enough")), ACQ_OK);
    EXPECT_EQ(status(client)->runState, SystemStatus::kIdle) << "the dormant entry does not start";
    EXPECT_EQ(client.GetCurrentSampleSetMethod(&running), ACQ_NOT_RUNNING);
    // The pointer still held the address deleted above, so null shows that the refused call
    // cleared it.
    EXPECT_EQ(running, nullptr);
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Paused")), 0);
    EXPECT_TRUE(set.resumable);
    EXPECT_EQ(set.resumeLine, 1);
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    ASSERT_EQ(injections.size(), 2u);
    Ids chroms;
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections[1], chroms), 0);
    ASSERT_FALSE(chroms.empty());
    // The size check sits inside the cast and would be skipped silently if no Chrom2D were found.
    // The flag turns that into a failure.
    bool sawUv = false;
    for (quint32 id : chroms)
        if (auto chrom = ChromDB::FetchPoly(id); auto* c2 = dynamic_cast<Chrom2D*>(chrom.get())) {
            // Only the minute after the pause: 60 * 5 + 1.
            EXPECT_EQ(c2->values.size(), 301u);
            sawUv = true;
        }
    EXPECT_TRUE(sawUv);
}

TEST_F(AcquisitionRun, FlowsBaselineAndSingleInjection)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    Flow flow;
    ASSERT_EQ(client.GetFlow(flow), ACQ_OK);
    ASSERT_EQ(flow.size(), 2u); // the isocratic pump, then the binary one
    OneFlow change = flow[0];
    change.flowRate = 1.5;
    ASSERT_EQ(client.ChangeFlow(change), ACQ_OK);
    // Each refused change has a single cause: first a rate the pump does not take, then, with the
    // rate back at 1.0, a pump number that does not exist.
    change.flowRate = 99.0;
    EXPECT_EQ(client.ChangeFlow(change), ACQ_BAD_ARGUMENT);
    change.flowRate = 1.0;
    change.number = 7;
    EXPECT_EQ(client.ChangeFlow(change), ACQ_BAD_ARGUMENT);
    ASSERT_EQ(client.GetFlow(flow), ACQ_OK);
    // Still the accepted 1.5, so neither refused change had any effect.
    EXPECT_DOUBLE_EQ(flow[0].flowRate, 1.5);
    EXPECT_GT(flow[0].pressure, 0.0);
    ASSERT_EQ(client.StopFlow(), ACQ_OK);
    ASSERT_EQ(client.GetFlow(flow), ACQ_OK);
    EXPECT_DOUBLE_EQ(flow[0].flowRate, 0.0);

    // An instrument method sets the UV detector's wavelength and sampling rate; one it cannot take changes
    // nothing.
    InstMeth method;
    method.setups.emplace_back(4);
    method.setups.back().parameters = CString(R"(<Uv wavelength="5000" samplingRate="10"/>)");
    EXPECT_EQ(client.SetupInstruments(method, {}), ACQ_BAD_ARGUMENT);
    // The closing slash and bracket are missing, while the values are the same as in the text
    // accepted below.
    method.setups.back().parameters = CString(R"(<Uv wavelength="300" samplingRate="10")");
    EXPECT_EQ(client.SetupInstruments(method, {}), ACQ_BAD_ARGUMENT) << "not well-formed";
    EXPECT_DOUBLE_EQ(status(client)->CurrentWavelength(4, 1), 254.0);
    method.setups.back().parameters = CString(R"(<Uv wavelength="300" samplingRate="10"/>)");
    ASSERT_EQ(client.SetupInstruments(method, {}), ACQ_OK);
    EXPECT_DOUBLE_EQ(status(client)->CurrentWavelength(4, 1), 300.0);

    ASSERT_EQ(client.MonitorBaseline(method, {}), ACQ_OK);
    EXPECT_EQ(client.MonitorBaseline(method, {}), ACQ_BUSY);
    ASSERT_EQ(m_node->AdvanceClock(30000), ACQ_OK);
    EXPECT_EQ(status(client)->runState, SystemStatus::kBaseline);
    // A day of watching keeps only the latest hour of points.
    ASSERT_EQ(m_node->AdvanceClock(24 * 3600 * 1000), ACQ_OK);
    ChannelInfos channels;
    ASSERT_EQ(client.GetCurrentChannels(channels), ACQ_OK);
    // Only the UV detector is set up by this method, so the PDA contributes no channel.
    ASSERT_EQ(channels.size(), 1u);
    PlotSettings plots;
    plots.identifier = channels.identifier;
    // A window from 0 to 0 sets no limit: the points come back although the newest is far past 0.
    plots.push_back({4, channels[0].channelId, 0, 0.0, 0.0, 0, PlotSetting::kChannel, -50000.0});
    ASSERT_EQ(client.SetPlots(plots), ACQ_OK);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    ASSERT_EQ(client.GetPlotData(&data, &size), ACQ_PLOT_DATA);
    const qint32 points = qFromLittleEndian<qint32>(data + 4);
    // An hour at 10 points a second is 36000 points. Up to two hours, 72001 points, are allowed,
    // so the buffer need not be trimmed at every point; a whole day would be 864000.
    EXPECT_GE(points, 60 * 60 * 10);
    EXPECT_LE(points, 2 * 60 * 60 * 10 + 1);
    // Dropping old points must not shift the time axis: the day adds to the 30 seconds before it,
    // giving minute 1440.5.
    EXPECT_NEAR(qFromLittleEndian<double>(data + 8 + 8 * (points - 1)), 24 * 60 + 0.5, 1e-6);
    std::free(data);
    ASSERT_EQ(client.StopInjecting(kStopNow, 0, 0, CString()), ACQ_OK);
    EXPECT_EQ(status(client)->runState, SystemStatus::kIdle);

    // A single injection of two: the second waits for StartInject.
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.sampleName = CString("Mix B");
    line.injVolume = 3.3f;
    line.runTime = 1.0f;
    line.injections = 2;
    line.injVolume = 2.35f;
    EXPECT_EQ(client.Inject(line, {}, 0, CString()), ACQ_BAD_ARGUMENT) << "not on the injector's volume step";
    line.injVolume = 2.0f;
    ASSERT_EQ(client.Inject(line, {}, 0, CString()), ACQ_OK);
    // The first injection started with Inject itself, so StartInject has nothing to release yet.
    EXPECT_EQ(client.StartInject(), ACQ_NOT_RUNNING);
    // The 1-minute run is over here, and the second injection is held until StartInject.
    ASSERT_EQ(m_node->AdvanceClock(60000), ACQ_OK);
    auto s = status(client);
    EXPECT_EQ(s->runState, SystemStatus::kSingleInjection);
    EXPECT_TRUE(s->waitingForUser);
    ASSERT_EQ(client.StartInject(), ACQ_OK);
    ASSERT_EQ(m_node->AdvanceClock(60000), ACQ_OK);
    EXPECT_EQ(status(client)->runState, SystemStatus::kIdle);
    SampleSetDB set;
    // The set that Inject stored is found under the line's sample name.
    ASSERT_EQ(set.Fetch(CString("Mix B")), 0);
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    ASSERT_EQ(injections.size(), 2u);
    Ids chroms;
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections[0], chroms), 0);
    bool sawUv = false;
    for (quint32 id : chroms)
        if (auto chrom = ChromDB::FetchPoly(id); auto* c2 = dynamic_cast<Chrom2D*>(chrom.get())) {
            // 60 * 10 + 1: the rate given to SetupInstruments earlier still applies to this
            // injection.
            EXPECT_EQ(c2->values.size(), 601u) << "a minute at the method's 10 points a second";
            sawUv = true;
        }
    EXPECT_TRUE(sawUv);
}

TEST_F(AcquisitionRun, AFakeInstrumentSystemPolledOnTheClientsOwnClock)
{
    InstConfig fake;
    fake.type = 2;
    fake.address = 9;
    fake.identifier = CString("SIM-9");
    fake.name = CString(InstrumentCatalogue::kFakeInstrumentName);
    fake.text1 = CString("1");
    fake.text2 = CString("1.0");
    // The instrument is made known to the node first, then a system is saved that contains it, and
    // only then is that system brought on line for clients to connect.
    ASSERT_EQ(m_node->AddInstrument(fake), ACQ_OK);
    ChromSysConfig config{CString("SIM"), CString()};
    config.instruments.push_back(fake);
    SystemInfo record;
    record.name = CString("SIM");
    // Success is any value but 0 here, the reverse of Store and Fetch.
    ASSERT_NE(m_node->SaveSystem(config, record), 0);
    ASSERT_EQ(m_node->BringSystemOnLine(NodeInfo(), record), ACQ_OK);
    NodeConfig node;
    ASSERT_EQ(m_node->GetConfig(node), ACQ_OK);
    ASSERT_TRUE(node.instruments.FindByIdentifier(CString("SIM-9")));
    EXPECT_EQ(node.instruments.FindByIdentifier(CString("SIM-9"))->flags, 0)
        << "simulated: not found on a bus";

    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("SIM"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry run = entry("On the fake");
    ASSERT_EQ(client.AppendEntry(run), ACQ_OK);

    // A once-a-second poll here, as the run-samples window polls, sees the server's time move with it.
    FrameworkClock& clock = FrameworkClock::instance();
    // In manual mode the timer below fires only when the test moves the clock, which makes the
    // number of polls exact.
    clock.setMode(FrameworkClock::Mode::Manual);
    std::vector<float> seen;
    const auto poll = clock.startTimer(1000, [&] { seen.push_back(status(client)->elapsed); });
    // Both clocks must move in step. If the server jumped 3 seconds ahead first, each of the three
    // polls would read 3/60 of a minute instead of 1/60, 2/60 and 3/60.
    EXPECT_EQ(m_node->AdvanceClockTogether(3000), ACQ_OK);
    EXPECT_EQ(seen, (std::vector<float>{1.0f / 60, 2.0f / 60, 3.0f / 60}));
    // Stopped before the long step, which would otherwise poll once for each of its 480 seconds.
    // The callback also refers to seen and client, which are local to this test.
    clock.stopTimer(poll);
    EXPECT_EQ(m_node->AdvanceClockTogether(8 * 60000), ACQ_OK);
    // The clock is one instance for the whole process, so leaving it manual would freeze timers in
    // the tests that follow.
    clock.setMode(FrameworkClock::Mode::Real);
    EXPECT_EQ(status(client)->runState, SystemStatus::kIdle);

    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("On the fake")), 0);
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    ASSERT_EQ(injections.size(), 2u);
    Ids chroms;
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections[0], chroms), 0);
    ASSERT_EQ(chroms.size(), 1u);
    std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(chroms[0]);
    ASSERT_TRUE(chrom);
    EXPECT_EQ(chrom->channel, CString("Sim"));
    EXPECT_EQ(chrom->pointCount, 1201);
}

TEST_F(AcquisitionRun, AServerStoppedMidRunKeepsWhatItAcquired)
{
    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry run = entry("Cut short");
    ASSERT_EQ(client.AppendEntry(run), ACQ_OK);
    ASSERT_EQ(m_node->AdvanceClock(5 * 60000), ACQ_OK); // line 1 done, a minute into line 2

    m_server.Terminate();
    // The process must be gone before the database is read, as the cut injection has to be stored
    // by then.
    ASSERT_TRUE(m_server.WaitForExit());
    SystemStatus* s = nullptr;
    EXPECT_EQ(client.GetStatus(&s), ACQ_CONNECTION_LOST);

    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Cut short")), 0);
    EXPECT_TRUE(set.resumable);
    EXPECT_EQ(set.resumeLine, 1);
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    ASSERT_EQ(injections.size(), 2u);
    // Starting at 0 makes a missing UV chromatogram fail the comparisons below, so no separate
    // flag is needed.
    std::size_t points[2] = {0, 0};
    for (std::size_t k = 0; k < 2; ++k) {
        Ids chroms;
        ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections[k], chroms), 0);
        for (quint32 id : chroms)
            if (auto chrom = ChromDB::FetchPoly(id); auto* c2 = dynamic_cast<Chrom2D*>(chrom.get()))
                points[k] = c2->values.size();
    }
    EXPECT_EQ(points[0], 1201u);
    // The unfinished injection keeps its single minute, 60 * 5 + 1 points, while the finished one
    // has all 1201.
    EXPECT_EQ(points[1], 301u);
}

TEST_F(AcquisitionRun, ARunningSetEditedDownToFewerLinesEndsCleanly)
{
    SampleSetMethod shorter;
    shorter.SetName(CString("OneLine"));
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.sampleName = CString("Mix A");
    line.injVolume = 10.0;
    line.runTime = 4.0;
    shorter.lines = {line};
    ASSERT_EQ(shorter.Store(CString("chem"), CString()), 0);

    ChromSys client;
    ASSERT_EQ(client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    SampleSetQueueEntry run = entry("Edited");
    ASSERT_EQ(client.AppendEntry(run), ACQ_OK);
    ASSERT_EQ(m_node->AdvanceClock(5 * 60000), ACQ_OK); // a minute into line 2
    SampleSetQueueEntry edited = run;
    edited.methodId = shorter.GetId();
    ASSERT_EQ(client.ReplaceCurrentEntry(edited), ACQ_OK);
    // Minute 9 in total. The injection under way ends at minute 8, and the server must then find
    // no further line and go idle.
    ASSERT_EQ(m_node->AdvanceClock(4 * 60000), ACQ_OK);
    EXPECT_EQ(status(client)->runState, SystemStatus::kIdle);
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(CString("Edited")), 0);
    EXPECT_FALSE(set.resumable);
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    EXPECT_EQ(injections.size(), 2u) << "the injection under way when the edit came is completed";
}

} // namespace
