// The review's processing methods: taking methods into the cache with their edit marks, dropping them
// only when no entry still needs them, opening and cancelling, pattern regions from a sweep, and method
// sets whose derived channels entries still show.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <deque>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3D.h>
#include <resources/Resources.h>
#include <resources/methoddlg_ids.h>
#include <resources/procmeth_ids.h>
#include <review/FullChrom.h>
#include <tuple>

namespace reviewtest {
namespace {

// Drives a ReviewDoc through its public calls and checks what its caches of methods, edit flags
// and calibrations hold afterwards. The fixture logs a ProjectContext on, makes it current and
// puts a hook in place of modal windows, so a test fills pick and answers first, makes its call,
// then reads messages and the recorder's hints. Methods and sets are stored first and then fetched
// or picked by name, so the calls work on real rows. The plain TEST at the end builds its method
// set in memory and uses neither fixture nor log-on.
constexpr uint32_t kModificationFlagsHint = 0xEDED0003;

class ProcMethCacheTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before m_location and doc are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        AfxSetModalHook([this](CWnd& modal) {
            // The name dialog is answered with pick and leaves no entry in messages, so a test may
            // expect messages to be empty even after a method was opened through the dialog. The
            // text has to be in the control before OnOK runs.
            if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
                names->SetDlgItemText(IDC_METHOD_NAME, pick);
                names->OnOK();
                return;
            }
            // Whatever is not the name dialog is cast to a message box without a check, so a test
            // that brings up another kind of dialog needs its own branch above.
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            // Answers are used from the front, one per box, and once they run out each box gets
            // IDOK. With answers = {IDCANCEL} the first box is cancelled and a second one would be
            // confirmed.
            int answer = IDOK;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            box.Answer(answer);
        });
        // Comes after the log-on and the hook, so a box raised here would be answered as well. The
        // tests read m_pProcMeth and its flags without a check, hence the assert.
        doc->ResetMethodSetAndMethod();
        ASSERT_NE(doc->m_pProcMeth, nullptr);
    }
    void TearDown() override
    {
        // The hook goes first because its lambda holds this fixture. The context stops being the
        // current one before it is destroyed, and it outlives the base TearDown.
        AfxSetModalHook({});
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        context.reset();
    }

    // A processing method stored under the name; its id.
    static quint32 StoreMethod(const CString& name)
    {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName(name);
        // The function returns a value, so a fatal ASSERT would not compile here; a failed store
        // is reported and the test runs on.
        EXPECT_EQ(method->Store("admin"), 0);
        return method->GetId();
    }
    // Each call gives a new object that the caller owns. The tests pass it straight to
    // CacheProcMethod. The cast is unchecked, so the id must belong to a processing method.
    static ProcMeth* Fetch(quint32 id) { return static_cast<ProcMeth*>(Method::FetchPoly(id).release()); }
    void RunOn(quint32 injectionId, const CString& system)
    {
        SqlCursor cursor;
        ASSERT_EQ(cursor.Execute(QStringLiteral("UPDATE INJECTION SET SYSTEM_NAME = :s WHERE ID = :id"),
                                 {{"s", system.toQString()}, {"id", qint64(injectionId)}}),
                  0);
    }
    // Takes a stored method into the cache beside the current one, which stays current.
    ProcMeth* CacheBeside(quint32 id)
    {
        // Current method and flags are saved and put back as a pair, whatever CacheProcMethod
        // makes current. Restoring only one could leave the document with one method and the edit
        // marks of another.
        ProcMeth* current = doc->m_pProcMeth;
        PMModFlags* flags = doc->m_pModFlags;
        ProcMeth* cached = doc->CacheProcMethod(Fetch(id));
        doc->m_pProcMeth = current;
        doc->m_pModFlags = flags;
        return cached;
    }
    bool Cached(ProcMeth* method) const { return doc->m_procMethCache.FindKey(method); }

    std::unique_ptr<ProjectContext> context;
    std::vector<CString> messages;
    std::deque<int> answers;
    CString pick;
};

TEST_P(ProcMethCacheTest, TwoVersionsMarkedByAnotherUserAreUsedWithTheMessageOfTheirAge)
{
    const quint32 older = StoreMethod("M");
    std::unique_ptr<Method> stored = Method::FetchPoly(older);
    // Storing the fetched method again gives it a new id while the older row stays, so "M" now
    // exists in two versions.
    ASSERT_EQ(stored->Store("admin"), 0);
    const quint32 newer = stored->GetId();
    ASSERT_GT(newer, older);
    // The log-on is admin, so a mark by anna counts as another user's.
    ASSERT_EQ(stored->MarkForEdit("anna"), Method::kMarked);

    struct Case
    {
        quint32 first, second;
        kw::res::StringId secondMessage;
    };
    for (const Case& c :
         {Case{newer, older, IDS_PROC_METHOD_NEWER_HELD}, Case{older, newer, IDS_PROC_METHOD_OLDER_HELD}}) {
        SCOPED_TRACE(c.first == newer ? "newer first" : "older first");
        // Empties the review between the cases; otherwise the copies cached by the first case
        // would be met by the second. Messages are cleared afterwards, so only the two calls below
        // count.
        doc->ClearReview(false);
        messages.clear();
        ProcMeth* first = doc->CacheProcMethod(Fetch(c.first));
        ProcMeth* second = doc->CacheProcMethod(Fetch(c.second));
        // Two boxes in all for two calls: one names anna as the holder, the other tells the age of
        // the version already there. With the newer one cached first, taking in the older one
        // gives IDS_PROC_METHOD_NEWER_HELD.
        EXPECT_EQ(messages, (std::vector<CString>{Resources::format(IDS_PROC_METHOD_HELD, "M", "anna"),
                                                  Resources::format(c.secondMessage, "M")}));
        // Sharing a name does not make one version push the other out; both objects stay cached.
        EXPECT_TRUE(Cached(first));
        EXPECT_TRUE(Cached(second));
        EXPECT_EQ(second->GetId(), c.second);
    }
}

TEST_P(ProcMethCacheTest, AMethodAProcessedEntryOfAnotherSystemShowsIsDroppedOnlyWhenSuperseded)
{
    RvData* lc1 = AnnouncePlain("UV");
    // m_injId is the injection of the entry announced last, so each RunOn has to follow its own
    // AnnouncePlain before the next one.
    RunOn(m_injId, "LC1");
    RvData* lc2 = AnnouncePlain("UV");
    RunOn(m_injId, "LC2");
    doc->m_pCurrentEntry = lc1;
    ProcMeth* m2 = CacheBeside(StoreMethod("M2"));
    // The result of lc2 refers to m2 by name and id, and the entry counts as processed. This is
    // the use that has to protect m2 below.
    lc2->m_pResult->procMethName = "M2";
    lc2->m_pResult->procMethId = m2->GetId();
    lc2->m_nProcessed = 1;
    ProcMeth* current = doc->m_pProcMeth;
    lc1->m_pResult->procMethName = current->GetName(); // both processed: their systems tell them apart
    lc1->m_nProcessed = 1;

    // A refused drop must leave no trace: the method, its flags, the processed state of lc2 and
    // the current method all stay as they were.
    EXPECT_FALSE(doc->DumpProcMethod(m2, false, false, false, false, false));
    EXPECT_TRUE(Cached(m2));
    EXPECT_NE(doc->m_modFlagsCache.GetFlags(m2), nullptr);
    EXPECT_EQ(lc2->m_nProcessed, 1);
    EXPECT_EQ(doc->m_pProcMeth, current);

    // Differs from the call above only in the fourth argument, and now m2 goes although lc2 still
    // names it.
    EXPECT_TRUE(doc->DumpProcMethod(m2, false, false, true, false, false));
    // Looked up by name because m2 must not be relied on after a successful drop.
    EXPECT_EQ(doc->m_procMethCache.FindProcMethod("M2", GetNULL_IDENT(), true), nullptr);
    EXPECT_EQ(doc->m_pProcMeth, current);
    EXPECT_TRUE(Cached(current));
}

TEST_P(ProcMethCacheTest, AModifiedCalibrationKeepsItsMethodAndFlagsCached)
{
    ProcMeth* m2 = CacheBeside(StoreMethod("M2"));
    auto calib = std::make_unique<Calib>();
    calib->systemName = "LC1";
    calib->channel = "UV";
    CalCurve curve;
    curve.name = "Caffeine";
    curve.points.push_back(CalPoint{});
    calib->curves.push_back(curve);
    // The cache takes over the calibration and ties it to m2; the modified mark is set on the
    // cache's own entry, since calib is empty after the move.
    CalibPlus* entry = doc->m_calibCache.Add(std::move(calib), m2);
    entry->m_bModified = true;

    // The unsaved calibration blocks the drop without asking anyone. Were m2 removed, the
    // calibration would be left pointing at a method that is no longer cached.
    EXPECT_FALSE(doc->DumpProcMethod(m2, false, false, false, true, false));
    ASSERT_EQ(doc->m_calibCache.GetSize(), 1);
    EXPECT_EQ(doc->m_calibCache[0]->GetProcMeth(), m2);
    EXPECT_TRUE(Cached(m2));
    EXPECT_NE(doc->m_modFlagsCache.GetFlags(m2), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_P(ProcMethCacheTest, SweepTimesAddRegionsAtTheEndNamedAfterTheRegionsThereBefore)
{
    const auto region = [](const char* name, double time) {
        PatMatchRegion r;
        r.name = name;
        r.time = time;
        return r;
    };
    struct Case
    {
        const char* name;
        std::vector<double> times;
        std::vector<PatMatchRegion> expected;
    };
    const std::vector<PatMatchRegion> before{region("A", 1.0), region("B", 3.0)};
    const std::vector<Case> cases{
        {"between and beyond",
         {0.5, 2.0, 4.0},
         {region("A", 1.0), region("B", 3.0), region("Region 3", 0.5), region("Region 4", 2.0),
          region("Region 5", 4.0)}},
        {"at regions without an end", {1.0005, 2.9995}, before},
    };
    RvData* entry = AnnouncePlain("UV");
    doc->m_pCurrentEntry = entry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_pProcMeth->patternRegions = before;
        // The marks are reset for each case, or the part marked by the first one would still show
        // in the second, where nothing may be marked.
        doc->m_pModFlags->SetModified(0);
        entry->m_pResult->sweepTool = std::make_unique<SweepTool>();
        entry->m_pResult->sweepTool->times = c.times;
        recorder->seen.clear();

        doc->AddPatternRegionsFromSweep();

        EXPECT_EQ(doc->m_pProcMeth->patternRegions, c.expected);
        const bool added = c.expected.size() > before.size();
        EXPECT_EQ(doc->m_pModFlags->PartModified(2), added);
        // The order matters as well: 0xEDED0020 comes before 0xEDED0015. When no region is added,
        // neither hint may be sent.
        const std::vector<uint32_t> told =
            added ? std::vector<uint32_t>{0xEDED0020, 0xEDED0015} : std::vector<uint32_t>();
        EXPECT_EQ(recorder->HintsAmong({0xEDED0020, 0xEDED0015}), told);
    }
}

TEST_P(ProcMethCacheTest, OpeningAMethodWhoseCachedCopyIsModifiedAsksAndCancelKeepsTheCurrentMethod)
{
    const quint32 id = StoreMethod("Assay");
    ProcMeth* cached = CacheBeside(id);
    PMModFlags* cachedFlags = doc->m_modFlagsCache.GetFlags(cached);
    // The change sits on the cached copy, not on the current method, and is what makes the open
    // below ask.
    cachedFlags->SetModified(1);
    const int kindBefore = cachedFlags->m_nKind;
    ProcMeth* previous = doc->m_pProcMeth;
    PMModFlags* previousFlags = doc->m_pModFlags;
    const int methods = doc->m_procMethCache.GetSize();
    pick = "Assay";
    answers = {IDCANCEL};
    recorder->seen.clear();

    doc->OpenProcMethod(false);

    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(doc->m_pProcMeth, previous);
    EXPECT_EQ(doc->m_pModFlags, previousFlags);
    EXPECT_EQ(cachedFlags->m_nKind, kindBefore);
    EXPECT_TRUE(cachedFlags->PartModified(1));
    EXPECT_EQ(doc->m_procMethCache.GetSize(), methods); // the opened copy is gone
    // The hint is sent even though the open was cancelled. One is enough; the test leaves the
    // number open.
    EXPECT_FALSE(recorder->HintsAmong({kModificationFlagsHint}).empty());

    // No: the cached copy is current, its changes reverted.
    messages.clear();
    answers = {IDNO};
    doc->OpenProcMethod(false);
    ASSERT_NE(doc->m_pProcMeth, nullptr);
    EXPECT_EQ(doc->m_pProcMeth->GetName(), CString("Assay"));
    // Name and id are compared, not the pointer, so the test does not fix which object ends up
    // current.
    EXPECT_EQ(doc->m_pProcMeth->GetId(), id);
    EXPECT_FALSE(doc->m_pModFlags->Modified());
    EXPECT_EQ(doc->m_pModFlags->m_nKind, PMModFlags::kOpened);
}

TEST_P(ProcMethCacheTest, OpeningTheCurrentMethodAgainKeepsItsCachedCopyAndDropsNothing)
{
    const quint32 id = StoreMethod("Assay");
    pick = "Assay";
    doc->OpenProcMethod(false);
    ProcMeth* opened = doc->m_pProcMeth;
    ASSERT_EQ(opened->GetId(), id);
    // Set back by hand so that the second open has something to change; otherwise kOpened below
    // would prove nothing.
    doc->m_pModFlags->m_nKind = PMModFlags::kCached;
    const int methods = doc->m_procMethCache.GetSize();

    doc->OpenProcMethod(false);

    // The same object has to stay current: a freshly fetched copy with equal id would fail here,
    // as would flags that belong to another method.
    EXPECT_EQ(doc->m_pProcMeth, opened);
    EXPECT_EQ(doc->m_pModFlags, doc->m_modFlagsCache.GetFlags(opened));
    EXPECT_EQ(doc->m_pModFlags->m_nKind, PMModFlags::kOpened);
    EXPECT_EQ(doc->m_procMethCache.GetSize(), methods);
    EXPECT_TRUE(messages.empty());
}

TEST_P(ProcMethCacheTest, OpeningAMethodSetGivesAnOwningEntryItsOwnDerivedChannelAndRemovesAnother)
{
    auto derived = std::make_unique<Chan2DDerived>();
    derived->name = "PDA 254";
    derived->firstChannel = "PDA";
    derived->value = 254.0;
    // Kept only to set up the entry. The set that owns this channel is replaced by the open, so
    // the pointer must not be read afterwards; the checks below compare name and value instead.
    Chan2DDerived* old = derived.get();
    doc->m_pMethSet->derivedChannels.emplace_back(std::move(derived));
    doc->m_eLoadedClass = ReviewDoc::kLoadedChroms;
    doc->m_bProcessOnSelect = 1;
    RvData* owning = AnnouncePlain("PDA 254");
    owning->m_pChrom = owning->m_pChromDB; // derived data the entry made itself
    owning->m_bOwnsChrom = 1;
    owning->m_pDerivedChan = old;
    RvData* borrowing = AnnouncePlain("PDA 280");
    // Lives on the stack, so the entry must be marked as not owning it. The entry is removed by
    // the call, before this object ends.
    Chrom3D shown;
    borrowing->m_pChrom = &shown;
    borrowing->m_bOwnsChrom = 0;
    doc->m_pCurrentEntry = owning;
    MethSet stored;
    stored.SetName("Set B");
    ASSERT_EQ(stored.Store("admin"), 0);
    pick = "Set B";

    doc->OpenMethodSet();

    EXPECT_EQ(doc->m_pMethSet->GetName(), CString("Set B"));
    ASSERT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_EQ(doc->m_entries[0], owning);
    ASSERT_NE(owning->m_pDerivedChan, nullptr);
    // The channel now belongs to the entry's own result, so it no longer depends on the set that
    // was replaced.
    EXPECT_EQ(owning->m_pDerivedChan, owning->m_pResult->derivedChannel.get());
    EXPECT_EQ(owning->m_pDerivedChan->name, CString("PDA 254"));
    EXPECT_EQ(owning->m_pDerivedChan->value, 254.0);
    EXPECT_EQ(doc->m_bMethSetFollow, 0);
}

TEST_P(ProcMethCacheTest, ANewSetShowsTheCurrentEntrysSourceThroughTheSpareEntryOnceItsEntryIsGone)
{
    auto* pda = new Chrom3D;
    pda->id = 4242;
    doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, pda, true));
    doc->m_eLoadedClass = ReviewDoc::kLoadedChroms;
    doc->m_bProcessOnSelect = 1;
    AnnouncePlain("UV 254"); // its own data: the removal makes it current, not the source
    RvData* borrowing = AnnouncePlain("PDA 254");
    borrowing->m_pChrom = pda;
    borrowing->m_bOwnsChrom = 0;
    doc->m_pCurrentEntry = borrowing;
    recorder->seen.clear();

    doc->SetMethodSet(std::make_unique<MethSet>(), false, false);

    EXPECT_EQ(doc->m_entries.GetSize(), 1);
    // The "UV 254" entry is still listed, yet the spare entry becomes current because it can go on
    // showing the pda data the removed entry had borrowed.
    EXPECT_EQ(doc->m_pCurrentEntry, &doc->m_spareEntry);
    EXPECT_EQ(doc->m_spareEntry.m_pChrom, pda);
    // Counted rather than just looked for: a second hint 19 for the same change would fail.
    EXPECT_EQ(recorder->HintsAmong({19}).size(), 1u);
}

TEST_P(ProcMethCacheTest, OpeningASetWithoutEntriesMakesTheFirst3DRowCurrentThroughTheSpareEntry)
{
    auto* pda = new Chrom3D;
    pda->id = 4242;
    doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, pda, true));
    doc->m_bProcessOnSelect = 0;
    MethSet stored;
    stored.SetName("Set B");
    ASSERT_EQ(stored.Store("admin"), 0);
    pick = "Set B";

    doc->OpenMethodSet();

    EXPECT_EQ(doc->m_pMethSet->GetName(), CString("Set B"));
    // No entry was announced, so there is none to carry over, and the only row in m_rows3D
    // supplies the data.
    EXPECT_EQ(doc->m_pCurrentEntry, &doc->m_spareEntry);
    EXPECT_EQ(doc->m_spareEntry.m_pChrom, pda);
}

TEST_P(ProcMethCacheTest, RevertingAMethodAnotherUserEditsSaysWhoHoldsIt)
{
    std::unique_ptr<Method> held = Method::FetchPoly(StoreMethod("M"));
    ASSERT_EQ(held->MarkForEdit("anna"), Method::kMarked);
    doc->OpenProcMethod(false, "M");
    ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("M"));
    doc->m_pModFlags->m_nKind = PMModFlags::kCached; // a cached method reverts to its stored version
    // Opening a method held by anna may raise a box of its own; clearing here leaves only what the
    // revert says.
    messages.clear();

    doc->RevertProcMethod();

    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_PROC_METHOD_HELD, "M", "anna")});
    EXPECT_EQ(doc->m_pProcMeth->GetName(), CString("M"));
}

TEST(LineMatchesChannelTest, ALineServesItsChannelTheChannelsOfItsGpcSetAndTheSourcesOfItsDerivedChannel)
{
    MethSet set;
    GpcChannelSet gpc;
    gpc.name = "GPC set";
    gpc.concentrationChannel = "RI";
    gpc.viscometerChannel = "Visco";
    set.gpcChannelSets.push_back(gpc);
    // Visco is itself derived from DP and IP, which gives the GPC set a second step to its
    // sources. "PDA 254" has one source and leaves the second name empty.
    for (const auto& [name, first, second] :
         {std::tuple{"Visco", "DP", "IP"}, std::tuple{"PDA 254", "PDA", ""}}) {
        auto derived = std::make_unique<Chan2DDerived>();
        derived->name = name;
        derived->firstChannel = first;
        derived->secondChannel = second;
        set.derivedChannels.emplace_back(std::move(derived));
    }
    struct Case
    {
        const char* line;
        const char* channel;
        bool matches;
    };
    // "GPC set" reaches "IP" through its viscometer channel Visco and that channel's second
    // source. "PDA 254x" fails because names are compared whole, not by their start, and an empty
    // channel does not match a line that has no link to it.
    for (const Case& c :
         {Case{"UV", "UV", true}, Case{"UV", "RI", false}, Case{"GPC set", "RI", true},
          Case{"GPC set", "Visco", true}, Case{"GPC set", "IP", true}, Case{"PDA 254", "PDA", true},
          Case{"PDA 254", "PDA 254x", false}, Case{"Other", "", false}}) {
        SCOPED_TRACE(std::string(c.line) + " / " + c.channel);
        EXPECT_EQ(ReviewDoc::LineMatchesChannel(c.channel, MethSetLine{c.line, "Assay"}, set), c.matches);
    }
}

} // namespace

// Supplies the parameters for the TEST_P cases, which would not run without it; the plain TEST is
// not affected.
KW_MODEL_BACKENDS(ProcMethCacheTest);

} // namespace reviewtest
