/*
 * Gives review tests a logged-on project, an acquisition server with simulated systems, and
 * helpers that store methods and load what was acquired. SetUp builds these in the order they
 * depend on each other: project context, modal hook, navigator, simulation folder, server,
 * systems. Acquire yields a sample set id, which LoadSet turns into review entries and ChromsOf
 * into chromatogram ids; EntryOf then finds an entry by channel and MakeCurrent hands it to the
 * document. The modal hook shares `pick`, `messages` and `answers` with the test, so a test fills
 * them before it runs the command that opens a window.
 */
#include "AcquiredReviewTest.h"

#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/InjectionDB.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetDB.h>
#include <resources/methoddlg_ids.h>
#include <tests/acquisition/AcquiredSampleSet.h>

namespace reviewtest {
namespace {

// Three components, well apart, seen by every detector at their absorbance maximum; a mass detector sees
// each as its base peak and one fragment.
const char* const kAcquiredColumn = R"({
  "seed": 5,
  "baseline": {"offset": 0.001, "drift": 0.0, "noise": 0.00001},
  "components": [
    {"name": "A", "retention": 1.0, "sigma": 0.03, "tau": 0.01, "response": 1.0, "lambdaMax": 254, "bandwidth": 40,
     "mass": 180, "fragments": [[137, 0.4]]},
    {"name": "B", "retention": 1.6, "sigma": 0.03, "tau": 0.01, "response": 0.8, "lambdaMax": 254, "bandwidth": 40,
     "mass": 194, "fragments": [[109, 0.3]]},
    {"name": "C", "retention": 2.2, "sigma": 0.03, "tau": 0.01, "response": 0.6, "lambdaMax": 254, "bandwidth": 40,
     "mass": 151, "fragments": [[110, 0.5]]}
  ],
  "samples": {"Mix": {"A": 1.0, "B": 1.0, "C": 1.0}, "Only A": {"A": 1.0}, "Blank": {},
              "Std 1": {"A": 0.5, "B": 1.0}, "Std 2": {"A": 1.0, "B": 2.0}, "Std 3": {"A": 2.0, "B": 4.0},
              "Std 4": {"A": 4.0, "B": 8.0}, "Std 5": {"A": 8.0, "B": 16.0},
              "Unk 1": {"A": 1.5, "B": 3.0}, "Unk 2": {"A": 3.0, "B": 6.0}, "Unk 3": {"A": 6.0, "B": 12.0}}
})";

} // namespace

void AcquiredReviewTest::SetUp()
{
    ReviewTest::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function only, so a failure or skip
    // there has to be checked here before what it prepares is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    Password::SetHashLimits(Password::HashLimits::Minimum);
    context = std::make_unique<ProjectContext>(m_location);
    const Password password(testdb::kAdminPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
    // The current context is a bare pointer to the object that `context` owns, which is why
    // TearDown clears it before it resets the owner.
    ProjectContext::SetCurrent(context.get());
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            names->SetDlgItemText(IDC_METHOD_NAME, pick);
            names->OnOK();
            return;
        }
        // Every modal window that is not a MethodNameDlg arrives here and has to be a message box.
        // A test that opens other dialogs installs its own hook, as AcquiredSeriesTest does.
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        int answer = IDOK;
        // Answers are taken from the front: with {IDNO, IDYES} queued, the first box gets No, the
        // second Yes and the third falls back to OK.
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        box.Answer(answer);
    });
    DockNavigator();

    // On other backends the pointer stays null, and that null is what makes server.Start below
    // receive the project folder instead of an empty one.
    if (m_location.backend == testdb::Backend::PostgreSQL)
        machineDatabase = std::make_unique<MachineDatabase>(m_location);
    std::vector<std::pair<const char*, const char*>> systems{
        {"LC1", kAcquiredColumn}, {"LC2", kAcquiredColumn}, {"MS1", kAcquiredColumn}};
    // With the default null column GPC1 is neither simulated here nor made on the node below; both
    // places test the same condition and have to stay in step.
    if (GpcColumn() != nullptr)
        systems.emplace_back("GPC1", GpcColumn());
    // The column models go into the folder before the server starts, because Start is given its
    // path. MS1 gets its model here too, although this set-up does not make that system.
    const QString simulation = AcqServerProcess::SimulationFolder(systems);
    // On PostgreSQL the server takes the database of the machine settings.
    ASSERT_TRUE(server.Start(machineDatabase ? QString() : m_location.folder, simulation));
    node = server.Node();
    AcqServerProcess::MakeSystem(*node, "LC1", {{7, 1}, {9, 2}, {4, 3}, {4, 4}});
    ASSERT_TRUE(server.MakeSystem(*node, "LC2"));
    if (GpcColumn() != nullptr)
        AcqServerProcess::MakeSystem(*node, "GPC1", {{7, 11}, {9, 12}, {1, 13}, {35, 14}, {36, 15}});
}

void AcquiredReviewTest::TearDown()
{
    // The hook captures this fixture, so it is removed before the members it writes to are
    // destroyed.
    AfxSetModalHook({});
    ReviewTest::TearDown();
    ProjectContext::SetCurrent(nullptr);
    context.reset();
    // The node client goes before the server it came from, and the server before the machine
    // database through which it finds its data.
    node.reset();
    server.Kill();
    machineDatabase.reset();
}

quint32 AcquiredReviewTest::Acquire(const char* system, const char* name,
                                    const std::vector<SampleSetLine>& lines)
{
    return acquired::RunSampleSet(*node, system, name, lines);
}

void AcquiredReviewTest::LoadSet(quint32 setId)
{
    Ids ids{setId};
    doc->LoadReviewData(ReviewDoc::kLoadedSampleSets, ids);
}

Ids AcquiredReviewTest::ChromsOf(quint32 setId)
{
    Ids injections, chroms;
    // A failed query is recorded with EXPECT and the work goes on, so after a failure the returned
    // list may be empty or partial.
    EXPECT_EQ(SampleSetDB::GetInjIds(setId, injections), 0);
    for (quint32 injection : injections) {
        Ids ofInjection;
        EXPECT_EQ(ChromDB::GetInjectionOfChroms(injection, ofInjection), 0);
        chroms.Append(ofInjection);
    }
    return chroms;
}

void AcquiredReviewTest::LoadChroms(Ids ids)
{
    doc->LoadReviewData(ReviewDoc::kLoadedChroms, ids);
}

RvData* AcquiredReviewTest::EntryOf(const CString& channel, const CString& system) const
{
    for (int i = 0; i < doc->m_entries.GetSize(); ++i) {
        RvData* entry = doc->m_entries[i];
        // An entry may carry its chromatogram in either of two pointers; m_pChromDB wins when both
        // are set, and an entry with neither is skipped. MakeCurrent chooses in the same way.
        const ChromDB* chrom = entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom;
        if (chrom == nullptr || chrom->channel != channel)
            continue;
        InjectionDB injection;
        // An empty system name matches at once, without fetching the injection. When a name is
        // given, an injection that can't be fetched counts as no match.
        if (system.IsEmpty() || (injection.Fetch(chrom->injId) == 0 && injection.systemName == system))
            return entry;
    }
    return nullptr;
}

void AcquiredReviewTest::StorePeakMethod()
{
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    // PdaMethodSet refers to the method by this name, so the two have to change together.
    method->SetName("UV peaks");
    ProcMethParams params;
    params.intParam.peakWidth = 0.1;
    params.intParam.threshold = kThreshold;
    params.Encode(*method);
    ASSERT_EQ(method->Store("admin"), 0);
}

void AcquiredReviewTest::StoreAssayMethod()
{
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    method->SetName("Assay");
    ProcMethParams params;
    params.intParam.peakWidth = 0.1;
    params.intParam.threshold = kThreshold;
    // The column also elutes C at 2.2 minutes, which this method leaves out. A and B are 0.6
    // minutes apart, so windows of 0.1 cannot overlap.
    for (const auto& [name, time] : {std::pair<const char*, double>{"A", 1.0}, {"B", 1.6}}) {
        Component c;
        c.name = name;
        c.retentionTime = time;
        c.windowAbsolute = 0.1;
        params.components.push_back(c);
    }
    params.calib.fitType = CalibParams::kLinear;
    // The parameters reach the method only through Encode, so it has to come after the last change
    // to them and before Store.
    params.Encode(*method);
    ASSERT_EQ(method->Store("admin"), 0);
}

void AcquiredReviewTest::AllowPda(bool allow)
{
    ASSERT_EQ(ProjectBase::SetOption(*context->Shared(), "DEMO", 1, allow), 0);
    // The option is committed before the second logon, and HasOption is asked only after it.
    ASSERT_EQ(context->Shared()->Commit(), 0);
    const Password password(testdb::kAdminPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
    ASSERT_EQ(context->HasOption(1), allow);
}

std::unique_ptr<MethSet> AcquiredReviewTest::PdaMethodSet()
{
    auto set = std::make_unique<MethSet>();
    set->SetName("PDA");
    for (const auto& [name, nm] : {std::pair<const char*, double>{"PDA 254", 254.0}, {"PDA 280", 280.0}}) {
        auto channel = std::make_unique<Chan2DDerived>();
        channel->name = name;
        channel->firstChannel = "PDA";
        channel->value = nm;
        set->derivedChannels.emplace_back(std::move(channel));
        // The second line is tied to the derived channel by its name alone, so both take it from
        // the same loop variable.
        set->secondLines.push_back({name, "UV peaks"});
    }
    set->blankSubtraction = "Blank";
    return set;
}

void AcquiredReviewTest::MakeCurrent(RvData* entry)
{
    doc->MakeEntryCurrent(entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom);
}

} // namespace reviewtest
