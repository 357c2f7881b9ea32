// The processing server as a project window meets it: a request queued for the proved user in the shared
// schema with its database information and comment but no credential, a sample set processed with a
// method set into a new result set, results and result sets processed again into their next versions,
// standards calibrating and unknowns quantitated as the request chooses, reports refused, a user without
// a session ticket refused, and the calls that carry no request
// answered. On SQLite and PostgreSQL.
#include "ProcServerProcess.h"

#include <QCborValue>
#include <algorithm>
#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <gtest/gtest.h>
#include <model/data/Calib.h>
#include <model/data/CalibCurrent.h>
#include <model/data/InjectionDB.h>
#include <model/data/InstSetupLS.h>
#include <model/data/LSCalibration.h>
#include <model/data/MethSet.h>
#include <model/data/Method.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ProcSrvReq.h>
#include <model/data/Result.h>
#include <model/data/ResultGPC.h>
#include <model/data/ResultLS.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ProcessingServer.h>
#include <tests/acquisition/LoggedOnUser.h>
#include <tests/acquisition/MachineDatabase.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/processing/ProcessingFixture.h>
#include <tests/review/GpcInjection.h>

namespace {

// The object kinds of requests.
constexpr int kResultKind = 4;
constexpr int kSampleSetKind = 18;
constexpr int kResultSetKind = 21;
constexpr const char* kProcPassword = "ProcPass1";

class ProcessingServerTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        m_location = testdb::Fresh(GetParam());
        // The server takes a PostgreSQL database from the machine settings, as on a workstation.
        if (GetParam() == testdb::Backend::PostgreSQL)
            m_machineDatabase = std::make_unique<MachineDatabase>(m_location);
        // "proc" may process (privilege 42) in DEMO; the demonstration's chemist may not.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(m_location, QString(), shared), 0);
        ASSERT_EQ(User::CreateUserType(*shared, "Processor", {3, 4, 39, 42}), 0);
        ASSERT_EQ(User::Create(*shared, "proc", "proc", "Processor", Password(kProcPassword)), 0);
        ASSERT_EQ(User::GrantProject(*shared, "proc", "DEMO"), 0);
        ASSERT_TRUE(m_user.LogOn(m_location, "proc", kProcPassword));
        ASSERT_TRUE(m_server.Start(m_machineDatabase ? QString() : m_location.folder));
    }

    // A sample set of two injections, each with one channel of three peaks, and the method set that
    // processes that channel with processing method "Assay".
    quint32 makeSampleSet()
    {
        const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
        EXPECT_EQ(proctest::MethodWith(proctest::ThreePeakParams(trace))->Store("proc"), 0);
        MethSet methSet;
        methSet.SetName("Set A");
        methSet.lines = {{CString("UV 254"), CString("Assay")}};
        EXPECT_EQ(methSet.Store("proc"), 0);
        SampleSetDB set;
        set.name = "Batch 7";
        EXPECT_EQ(set.Store(), 0);
        for (int i = 0; i < 2; ++i) {
            InjectionDB injection;
            injection.sampleSetId = set.id;
            injection.methSetName = "Set A";
            EXPECT_EQ(injection.Store(), 0);
            Chrom2D chrom = proctest::ChromOf(trace);
            chrom.channel = "UV 254";
            chrom.injId = injection.id;
            chrom.sampleSetId = set.id;
            EXPECT_EQ(chrom.Store(), 0);
        }
        return set.id;
    }

    // The sample set "Levels" of method set "Set A": an unknown injected first, then standards of two
    // levels (components A, B and C at 1, 2, 3 and at 2, 4, 6), each peak's area in proportion.
    struct LevelsSet
    {
        quint32 setId = 0;
        quint32 unknown = 0; // the unknown's injection
    };
    LevelsSet makeLevelsSet()
    {
        const kwtest::SyntheticChromatogram level1 = proctest::ThreePeaks(10.0, 20.0, 30.0);
        EXPECT_EQ(proctest::MethodWith(proctest::ThreePeakParams(level1))->Store("proc"), 0);
        MethSet methSet;
        methSet.SetName("Set A");
        methSet.lines = {{CString("UV 254"), CString("Assay")}};
        EXPECT_EQ(methSet.Store("proc"), 0);
        SampleSetDB set;
        set.name = "Levels";
        EXPECT_EQ(set.Store(), 0);
        LevelsSet made{set.id, 0};
        const struct
        {
            int sampleType;
            double level; // the standard's concentration of A; the unknown's in proportion
        } vials[] = {{1, 1.5}, {2, 1.0}, {2, 2.0}};
        for (const auto& [sampleType, level] : vials) {
            VialDB vial;
            vial.sampleSetId = set.id;
            vial.sampleType = sampleType;
            EXPECT_EQ(vial.Store(), 0);
            if (sampleType == 2) {
                EXPECT_EQ(VialAmounts::Store(vial.id, {{"A", level}, {"B", 2 * level}, {"C", 3 * level}}), 0);
            }
            InjectionDB injection;
            injection.sampleSetId = set.id;
            injection.vialId = vial.id;
            injection.methSetName = "Set A";
            EXPECT_EQ(injection.Store(), 0);
            if (sampleType == 1)
                made.unknown = injection.id;
            Chrom2D chrom = proctest::ChromOf(proctest::ThreePeaks(10.0 * level, 20.0 * level, 30.0 * level));
            chrom.channel = "UV 254";
            chrom.injId = injection.id;
            chrom.sampleSetId = set.id;
            EXPECT_EQ(chrom.Store(), 0);
        }
        return made;
    }

    static std::unique_ptr<Calib> currentCalibration()
    {
        const quint32 methodId = Method::IdFromName("Assay", Method::kProcessingMethod);
        const quint32 id = CurrentCalibId(methodId, CString("UV 254"));
        return ModelDb::IsNull(id) ? nullptr : Calib::FetchPoly(id);
    }

    // The results of the sample set's newest result set.
    static std::vector<std::unique_ptr<Result>> newestResults(quint32 setId)
    {
        const Ids sets = currentResultSets(setId);
        return sets.empty() ? std::vector<std::unique_ptr<Result>>()
                            : resultsIn(*std::max_element(sets.begin(), sets.end()));
    }

    ProcSrvReq processRequest(quint32 setId, const char* user = "proc") const
    {
        ProcSrvReq request;
        request.ids = {setId};
        request.objectKind = kSampleSetKind;
        request.process = {true, ProcSrvReq::kMethodSet, CString("Set A")};
        request.SetDbInfo(CString("lab-node"), CString("DEMO"), CString(user));
        request.SetATComment(CString("Batch release"));
        return request;
    }

    // The queue's rows: state, user, project, comment and the request's bytes.
    struct QueueRow
    {
        int state = -1;
        QString user;
        QString project;
        QString comment;
        QByteArray request;
    };
    std::vector<QueueRow> queue() const
    {
        std::unique_ptr<SqlConnection> shared;
        EXPECT_EQ(SqlConnection::Open(m_location, QString(), shared), 0);
        std::vector<QueueRow> rows;
        if (!shared)
            return rows;
        SqlCursor cursor(false, shared.get());
        EXPECT_EQ(cursor.Execute(
                      QStringLiteral("SELECT STATE, USR, PROJECT, USERCOMMENT, REQUEST FROM PROCSRVQUEUE "
                                     "ORDER BY ID")),
                  0);
        while (cursor.Fetch() == 0)
            rows.push_back(
                {int(cursor.Int(0)), cursor.Text(1), cursor.Text(2), cursor.Text(3), cursor.Blob(4)});
        return rows;
    }

    // Requests run one per turn of the server's loop, after the answer that queued them: each round trip
    // lets the queue move on. A bounded number of them, never a sleep.
    bool waitUntilFinished(ProcessingServer& client) const
    {
        for (int i = 0; i < 50; ++i) {
            const std::vector<QueueRow> rows = queue();
            if (!rows.empty() && rows.back().state >= 2)
                return true;
            std::vector<CString> printers;
            if (client.GetAvailablePrinters(printers) != ACQ_OK)
                return false;
        }
        return false;
    }

    // Queues the request and waits for its end: the state the queue gives it.
    int runToTheEnd(const ProcSrvReq& request) const
    {
        ProcessingServer client;
        EXPECT_EQ(client.Connect(), ACQ_OK);
        EXPECT_EQ(client.Execute(request), ACQ_OK);
        EXPECT_TRUE(waitUntilFinished(client));
        return queue().empty() ? -1 : queue().back().state;
    }

    static Ids currentResultSets(quint32 setId)
    {
        Ids sets;
        EXPECT_EQ(ResultSet::GetSampleSetOfResultSets(setId, sets), 0);
        return sets;
    }
    static std::vector<std::unique_ptr<Result>> resultsIn(quint32 resultSetId)
    {
        Ids ids;
        EXPECT_EQ(ResultSet::GetAllResultsInResultSet(resultSetId, ids), 0);
        std::vector<std::unique_ptr<Result>> results;
        for (quint32 id : ids)
            results.push_back(Result::FetchPoly(id));
        return results;
    }

    SqlDatabaseLocation m_location;
    std::unique_ptr<MachineDatabase> m_machineDatabase;
    LoggedOnUser m_user;
    ProcServerProcess m_server;
};

TEST_P(ProcessingServerTest, SampleSetProcessedWithAMethodSetGivesANewResultSetAndTheQueueKeepsNoCredential)
{
    const quint32 setId = makeSampleSet();
    {
        // The results name their maker as review does: log-on name and second user text.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(m_location, QString(), shared), 0);
        SqlCursor text(false, shared.get());
        ASSERT_EQ(text.Execute("UPDATE USERS SET USERTEXT2 = 'QC lab' WHERE NAME = 'proc'"), 0);
        ASSERT_EQ(shared->Commit(), 0);
    }
    ProcessingServer client;
    ASSERT_EQ(client.Connect(), ACQ_OK);
    ASSERT_EQ(client.Execute(processRequest(setId)), ACQ_OK);
    ASSERT_TRUE(waitUntilFinished(client));

    const std::vector<QueueRow> rows = queue();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].state, 2);
    EXPECT_EQ(rows[0].user, QStringLiteral("proc"));
    EXPECT_EQ(rows[0].project, QStringLiteral("DEMO"));
    EXPECT_EQ(rows[0].comment, QStringLiteral("Batch release"));
    EXPECT_FALSE(rows[0].request.contains(kProcPassword));
    ProcSrvReq stored;
    ASSERT_TRUE(ProcSrvReq::FromCbor(QCborValue::fromCbor(rows[0].request).toMap(), stored));
    EXPECT_EQ(stored.Node(), CString("lab-node"));
    EXPECT_EQ(stored.User(), CString("proc"));

    Ids sets;
    ASSERT_EQ(ResultSet::GetSampleSetOfResultSets(setId, sets), 0);
    ASSERT_EQ(sets.size(), 1u);
    ResultSet made;
    ASSERT_EQ(made.Fetch(sets[0]), 0);
    EXPECT_EQ(made.methSetName, CString("Set A"));
    EXPECT_EQ(made.createdBy, CString("proc"));
    Ids results;
    ASSERT_EQ(ResultSet::GetAllResultsInResultSet(sets[0], results), 0);
    EXPECT_EQ(results.size(), 2u);
    for (quint32 id : results) {
        const std::unique_ptr<Result> result = Result::FetchPoly(id);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->processedBy, CString("proc/QC lab"));
    }
}

// The server weighs the injected polymer from the vial's amounts and takes the light-scattering
// calibration of the vial's solvent, as review does: without them GPC gives no light-scattering result.
TEST_P(ProcessingServerTest, AGpcInjectionIsProcessedWithItsVialsAmountsAndSolvent)
{
    using namespace gpcdata;
    quint32 instMethId = 0;
    ASSERT_EQ(StoreInstMeth(true, instMethId), 0);
    SampleSetDB set;
    set.name = "Polymers";
    ASSERT_EQ(set.Store(), 0);
    ASSERT_EQ(StoreInjection(set.id, instMethId, {"RI", "LS1", "LS2"}), 0);
    ProcMethGPC method;
    method.SetName("PS");
    method.fitType = 1;
    method.coefficients = {9.0, -0.35, 0, 0, 0, 0}; // the standard's elution
    method.dndc = kStandard.dndc;
    ProcMethParams params;
    params.intParam.peakWidth = 0.1;
    params.intParam.threshold = 1.0e-7;
    params.Encode(method);
    ASSERT_EQ(method.Store("proc"), 0);
    // The stored light-scattering signals are Rayleigh ratios: one per signal unit.
    LSCalibration::Calibration calibration;
    calibration.detector = "MALS";
    calibration.solvent = "THF";
    calibration.system = "GPC1";
    calibration.constant = 1.0;
    calibration.angles = {kLsAngle};
    calibration.normalisations = {1.0};
    calibration.wavelengthNm = kOptics.wavelengthNm;
    calibration.solventIndex = kOptics.solventIndex;
    calibration.dndc = kStandard.dndc;
    ASSERT_EQ(LSCalibration::Store(calibration, Ids{}), 0);
    InstSetupLS ls;
    ls.detectorName = "MALS";
    ls.concentrationChannel = "RI";
    ls.timeOffset = 0.02;
    ls.calibChannels = {{"LS1", kLsAngle}, {"LS2", 0.0}};
    MethSet methSet;
    methSet.SetName("Set A");
    methSet.instMethName = "GPC inst";
    const GpcChannelSetNames names{"GPC Viscometry", "GPC LS", "GPC Viscometry LS", "Viscometer", "LS"};
    methSet.gpcChannelSets.push_back(GpcChannelSet::Build(nullptr, &ls, names, methSet.derivedChannels));
    methSet.lines = {{methSet.gpcChannelSets[0].name, "PS"}};
    ASSERT_EQ(methSet.Store("proc"), 0);

    ProcessingServer client;
    ASSERT_EQ(client.Connect(), ACQ_OK);
    ASSERT_EQ(client.Execute(processRequest(set.id)), ACQ_OK);
    ASSERT_TRUE(waitUntilFinished(client));
    ASSERT_EQ(queue().back().state, 2);

    Ids sets;
    ASSERT_EQ(ResultSet::GetSampleSetOfResultSets(set.id, sets), 0);
    ASSERT_EQ(sets.size(), 1u);
    Ids results;
    ASSERT_EQ(ResultSet::GetAllResultsInResultSet(sets[0], results), 0);
    std::unique_ptr<Result> gpc;
    for (quint32 id : results)
        if (std::unique_ptr<Result> result = Result::FetchPoly(id); result && result->channel == "RI")
            gpc = std::move(result);
    ASSERT_NE(dynamic_cast<ResultGPC*>(gpc.get()), nullptr);
    EXPECT_EQ(gpc->processingCodes, CString()) << "the calibration of THF was found";
    auto* scattering = dynamic_cast<ResultLS*>(gpc->GetLsResult());
    ASSERT_NE(scattering, nullptr);
    EXPECT_EQ(gpc->injVolume, kVolumeUl);
    EXPECT_NEAR(scattering->dists.mw / kStandard.mw(), 1.0, 0.03);
}

// Processed again, a result set becomes its next version and each of its results is replaced by a new
// one; a result processed again with its own method keeps the method version it was made with and its
// result set. Neither method chosen: each injection's acquisition method set.
TEST_P(ProcessingServerTest, ResultsAndResultSetsProcessedAgainReplaceTheirEarlierVersions)
{
    const quint32 setId = makeSampleSet();
    ProcSrvReq first = processRequest(setId);
    first.process = {true, ProcSrvReq::kNoneChosen, CString()};
    ASSERT_EQ(runToTheEnd(first), 2);
    const Ids firstSets = currentResultSets(setId);
    ASSERT_EQ(firstSets.size(), 1u);
    const auto firstResults = resultsIn(firstSets[0]);
    ASSERT_EQ(firstResults.size(), 2u);
    const quint32 firstVersion = firstResults[0]->procMethId;

    // A newer version of the method: the set is processed with it by name.
    const kwtest::SyntheticChromatogram trace = proctest::ThreePeaks(10.0, 20.0, 30.0);
    const auto storeNextVersion = [&] {
        std::unique_ptr<ProcMeth> method = proctest::MethodWith(proctest::ThreePeakParams(trace));
        method->ReplaceCurrent();
        return method->Store("proc");
    };
    ASSERT_EQ(storeNextVersion(), 0);
    const quint32 secondVersion = Method::IdFromName("Assay", Method::kProcessingMethod);
    ASSERT_NE(secondVersion, firstVersion);
    ProcSrvReq again = processRequest(firstSets[0]);
    again.objectKind = kResultSetKind;
    again.process = {true, ProcSrvReq::kMethod, CString("Assay")};
    ASSERT_EQ(runToTheEnd(again), 2);
    const Ids secondSets = currentResultSets(setId);
    ASSERT_EQ(secondSets.size(), 1u);
    EXPECT_NE(secondSets[0], firstSets[0]);
    const auto secondResults = resultsIn(secondSets[0]);
    ASSERT_EQ(secondResults.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Result::FetchPoly(firstResults[i]->id)->supersededBy, secondResults[i]->id);
        EXPECT_EQ(secondResults[i]->chromId, firstResults[i]->chromId);
        EXPECT_EQ(secondResults[i]->procMethId, secondVersion);
    }

    // One result with the results' own methods: the version it was made with, not the newest.
    ASSERT_EQ(storeNextVersion(), 0);
    ASSERT_NE(Method::IdFromName("Assay", Method::kProcessingMethod), secondVersion);
    ProcSrvReq own = processRequest(firstResults[1]->id);
    own.objectKind = kResultKind;
    own.newProcessing = 0;
    own.process = {true, ProcSrvReq::kNoneChosen, CString()};
    EXPECT_EQ(runToTheEnd(own), 3) << "a superseded result is not replaced twice";
    own.ids = {secondResults[1]->id};
    ASSERT_EQ(runToTheEnd(own), 2);
    Ids current;
    ASSERT_EQ(Result::GetChromatogramOfResults(secondResults[1]->chromId, current), 0);
    ASSERT_EQ(current.size(), 1u);
    const std::unique_ptr<Result> made = Result::FetchPoly(current[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Result::FetchPoly(secondResults[1]->id)->supersededBy, made->id);
    EXPECT_EQ(made->resultSetId, secondSets[0]);
    EXPECT_EQ(made->procMethId, secondVersion);
    EXPECT_FALSE(made->peaks.empty());

    // The older result set, superseded, is refused as a whole: nothing is stored.
    again.ids = {firstSets[0]};
    EXPECT_EQ(runToTheEnd(again), 3);
    EXPECT_EQ(currentResultSets(setId), secondSets);
}

// Standards calibrate (before the unknown injected ahead of them), the unknown is quantitated with what
// they made, and everything is stored linked to the calibration version stored; then the calibration
// grows, starts afresh, takes the standards processed again in place of their earlier results, and
// finally quantitates everything without changing.
TEST_P(ProcessingServerTest, StandardsCalibrateAndUnknownsAreQuantitatedAsTheRequestChooses)
{
    const LevelsSet levels = makeLevelsSet();
    ProcSrvReq request = processRequest(levels.setId);
    request.calibrationChoice = ProcSrvReq::kCalibrateByType;
    ASSERT_EQ(runToTheEnd(request), 2);

    std::unique_ptr<Calib> first = currentCalibration();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->procMethName, CString("Assay"));
    ASSERT_EQ(first->curves.size(), 3u);
    std::vector<std::unique_ptr<Result>> results = newestResults(levels.setId);
    ASSERT_EQ(results.size(), 3u);
    const CalCurve& curveA = *first->Find("A");
    ASSERT_EQ(curveA.points.size(), 2u);
    for (const auto& result : results) {
        SCOPED_TRACE(result->injId);
        EXPECT_EQ(result->calibId, first->id);
        const bool unknown = result->injId == levels.unknown;
        EXPECT_EQ(result->kind, unknown ? Result::kUnknown : Result::kStandard);
        const auto peakA = std::find_if(result->peaks.begin(), result->peaks.end(),
                                        [](const Peak& peak) { return peak.name == CString("A"); });
        ASSERT_NE(peakA, result->peaks.end());
        EXPECT_EQ(peakA->curveId, curveA.id);
        if (unknown) { // half way between the two levels, as its area is
            EXPECT_NEAR(peakA->amount, (curveA.points[0].amount + curveA.points[1].amount) / 2,
                        0.05 * curveA.points[0].amount);
        } else { // each point names its standard's stored result
            EXPECT_TRUE(std::any_of(curveA.points.begin(), curveA.points.end(),
                                    [&](const CalPoint& point) { return point.resultId == result->id; }));
        }
    }
    {
        SqlCursor cursor(false);
        ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT USR, COMMENTS FROM AUDITTRAIL WHERE ACTION = 132")),
                  0);
        ASSERT_EQ(cursor.Fetch(), 0);
        EXPECT_EQ(cursor.Text(0), QStringLiteral("proc"));
        EXPECT_EQ(cursor.Text(1), QStringLiteral("Batch release"));
    }

    // Processed again, the standards add their points to a new version replacing the first.
    ASSERT_EQ(runToTheEnd(request), 2);
    std::unique_ptr<Calib> grown = currentCalibration();
    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown->id, first->id);
    EXPECT_EQ(grown->Find("A")->points.size(), 4u);
    EXPECT_TRUE(Calib::FetchPoly(first->id)->superseded);

    // Started afresh, only this request's standards count.
    request.clearCalibration = true;
    ASSERT_EQ(runToTheEnd(request), 2);
    std::unique_ptr<Calib> fresh = currentCalibration();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Find("A")->points.size(), 2u);
    EXPECT_TRUE(Calib::FetchPoly(grown->id)->superseded);

    // The standards' results processed again replace their points instead of adding to them.
    ProcSrvReq again = request;
    again.objectKind = kResultKind;
    again.ids.clear();
    for (const auto& result : newestResults(levels.setId))
        if (result->kind == Result::kStandard)
            again.ids.push_back(result->id);
    ASSERT_EQ(again.ids.size(), 2u);
    again.clearCalibration = false;
    ASSERT_EQ(runToTheEnd(again), 2);
    const std::unique_ptr<Calib> replaced = currentCalibration();
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced->id, fresh->id);
    ASSERT_EQ(replaced->Find("A")->points.size(), 2u);
    for (const CalPoint& point : replaced->Find("A")->points)
        EXPECT_EQ(std::count(again.ids.begin(), again.ids.end(), point.resultId), 0);

    // Everything quantitated with the calibration there is: standards too, and no new version.
    request.clearCalibration = false;
    request.calibrationChoice = ProcSrvReq::kQuantitateAll;
    ASSERT_EQ(runToTheEnd(request), 2);
    EXPECT_EQ(currentCalibration()->id, replaced->id);
    results = newestResults(levels.setId);
    ASSERT_EQ(results.size(), 3u);
    for (const auto& result : results) {
        EXPECT_EQ(result->kind, Result::kUnknown);
        EXPECT_EQ(result->calibId, replaced->id);
    }

    // Integrate only: no calibration is touched and nothing is quantitated.
    request.calibrationChoice = ProcSrvReq::kIntegrateOnly;
    ASSERT_EQ(runToTheEnd(request), 2);
    EXPECT_EQ(currentCalibration()->id, replaced->id);
    for (const auto& result : newestResults(levels.setId))
        EXPECT_TRUE(ModelDb::IsNull(result->calibId));
}

// Kinds the request cannot be carried out for fail in the queue and store nothing.
TEST_P(ProcessingServerTest, OwnMethodsAreForResultsOnly)
{
    const quint32 setId = makeSampleSet();
    ProcSrvReq own = processRequest(setId);
    own.newProcessing = 0;
    EXPECT_EQ(runToTheEnd(own), 3);
    EXPECT_TRUE(currentResultSets(setId).empty());
}

TEST_P(ProcessingServerTest, RefusedRequestsQueueNothing)
{
    const quint32 setId = makeSampleSet();
    ProcessingServer client;
    ASSERT_EQ(client.Connect(), ACQ_OK);

    ProcSrvReq report = processRequest(setId);
    report.report = {true, ProcSrvReq::kNoneChosen, CString()};
    EXPECT_EQ(client.Execute(report), ProcessingServer::kReportsUnavailable);
    // A name the session ticket does not prove.
    EXPECT_EQ(client.Execute(processRequest(setId, "admin")), ACQ_USER_REFUSED);
    ProcSrvReq nothing = processRequest(setId);
    nothing.process.on = false;
    EXPECT_EQ(client.Execute(nothing), ACQ_BAD_ARGUMENT);
    // Only standards start a calibration afresh.
    for (const int choice : {ProcSrvReq::kIntegrateOnly, ProcSrvReq::kQuantitateAll}) {
        ProcSrvReq afresh = processRequest(setId);
        afresh.calibrationChoice = choice;
        afresh.clearCalibration = true;
        EXPECT_EQ(client.Execute(afresh), ACQ_BAD_ARGUMENT) << choice;
    }
    // Run samples closing is heard and changes nothing.
    EXPECT_EQ(client.CallMember(ProcessingServer::kRunSamplesClosing), ACQ_OK);
    EXPECT_EQ(m_server.MemberCalls(ProcessingServer::kRunSamplesClosing), 1);
    EXPECT_TRUE(queue().empty());
}

TEST_P(ProcessingServerTest, AUserWithoutTheRightToProcessIsRefused)
{
    const quint32 setId = makeSampleSet();
    ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
    ProcessingServer client;
    ASSERT_EQ(client.Connect(), ACQ_OK);
    EXPECT_EQ(client.Execute(processRequest(setId, "chem")), ACQ_USER_REFUSED);
    EXPECT_TRUE(queue().empty());
}

TEST_P(ProcessingServerTest, AnAdministratorMayProcessWithoutTheRightInTheTypesList)
{
    // The administrators' type lists no rights: the type itself grants them all.
    const quint32 setId = makeSampleSet();
    ASSERT_TRUE(m_user.LogOn(m_location, "admin", testdb::kAdminPassword));
    ProcessingServer client;
    ASSERT_EQ(client.Connect(), ACQ_OK);
    EXPECT_EQ(client.Execute(processRequest(setId, "admin")), ACQ_OK);
    ASSERT_EQ(queue().size(), 1u);
    EXPECT_EQ(queue().front().user, QStringLiteral("admin"));
}

TEST_P(ProcessingServerTest, AStoppedServerAnswersConnectionLost)
{
    m_server.Kill();
    ProcessingServer client;
    EXPECT_EQ(client.Connect(), ACQ_CONNECTION_LOST);
    EXPECT_EQ(client.Execute(processRequest(1)), ACQ_CONNECTION_LOST);
    EXPECT_EQ(client.CallMember(ProcessingServer::kRunSamplesClosing), ACQ_CONNECTION_LOST);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProcessingServerTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
