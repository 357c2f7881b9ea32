// Storing the review's processing method (commands 22618 and 22623). Method "M1", named by the method-set
// lines of channels Ch1 and Ch2, has a calibration on each channel and made the current entry's result on
// Ch1. Stored under a new name with its calibrations copied, the result, the calibration and the set follow
// it (Ch2 only after the user agrees), and only the mark of the name it left is released; stored in place
// it becomes a new version whose calibration is to be stored anew; without the right nothing is stored.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <deque>
#include <dialogs/MethodNameDlg.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Calib.h>
#include <model/data/ChromDB.h>
#include <model/data/MethSet.h>
#include <model/data/ResultGPC.h>
#include <resources/Resources.h>
#include <resources/calibsaveas_ids.h>
#include <resources/methoddlg_ids.h>
#include <resources/reviewsave_ids.h>
#include <review/AddProcNameMS.h>
#include <review/ReviewHints.h>
#include <tests/support/SignatureChecks.h>

namespace reviewtest {
namespace {

constexpr int kSavedProcMethKind = 2;
constexpr int kSavedSetKind = 4;

// Tests steer the dialogs through pick, followAnswer and answers, which must be set before the
// command runs, and read back what was shown from nameDialogs, linesAtPrompt and messages.
class SaveProcMethodTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        // The hook forwards to answer(), which reads the steering members when a dialog opens, so
        // a test can change them between two commands.
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
        doc->ResetMethodSetAndMethod();
        ASSERT_NE(doc->m_pMethSet, nullptr);
        // Kept before M1 takes their place in the doc, so that the untitled-method test can make
        // this pair current again.
        untitled = doc->m_pProcMeth;
        untitledFlags = doc->m_pModFlags;
        ASSERT_TRUE(ReviewDoc::IsUntitledMethodName(untitled->GetName()));

        m1Id = storeProcMeth("M1");
        // Ch1's calibration is stored before Ch2's, and the tests rely on it: calibrationsOf()
        // sorts by id and is compared with {ch1CalibId, ch2CalibId}.
        ch1CalibId = storeCalib(m1Id, "Ch1");
        ASSERT_FALSE(HasFatalFailure());
        ch2CalibId = storeCalib(m1Id, "Ch2");
        // M2 is cached and marked for edit by admin but named by no line. Its mark must outlast a
        // save of M1, which shows that a save does not release the marks of other cached methods.
        other = cacheProcMeth(storeProcMeth("M2"));
        ProcMeth* m1 = cacheProcMeth(m1Id);
        // cacheProcMeth() puts the former current method back, so M1 is made current by hand. The
        // method and its flags are set as a pair, since the saves read and reset the flags of the
        // current method.
        doc->m_pProcMeth = m1;
        doc->m_pModFlags = doc->m_modFlagsCache.GetFlags(m1);
        ASSERT_NE(doc->m_pModFlags, nullptr);
        ASSERT_TRUE(m1->IsMarkedForEditBy("admin"));
        ASSERT_TRUE(other->IsMarkedForEditBy("admin"));
        doc->m_pCalib = doc->m_calibCache.Add(Calib::FetchPoly(ch1CalibId), m1)->GetCalib();

        entry = AnnouncePlain("Ch1");
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->m_pChromDB, nullptr);
        // The result is tied to M1 by name, id and calibration, which lets the tests check
        // separately which of the three links a save moves.
        entry->m_pResult->kind = Result::kUnknown;
        entry->m_pResult->procMethName = "M1";
        entry->m_pResult->procMethId = m1Id;
        entry->m_pResult->calibId = ch1CalibId;
        doc->m_pCurrentEntry = entry;

        doc->m_pMethSet->lines = {{"Ch1", "M1"}, {"Ch2", "M1"}};
        // Cleared after the lines are filled in, so a 1 seen later comes from the command under
        // test.
        doc->m_bMethSetModified = 0;
        // An integration event changed.
        doc->m_pModFlags->SetModified(1);
        recorder->seen.clear();
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        ReviewTest::TearDown();
        ProjectContext::SetCurrent(nullptr);
        context.reset();
    }

    // Answers each modal by its type: the name dialog, then the prompt about other lines, and
    // anything else as a message box. That last cast is unchecked, so a new kind of dialog must be
    // handled above it.
    void answer(CWnd& modal)
    {
        if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            ++nameDialogs;
            // An empty pick stands for a user who cancels the name dialog; it is also the default,
            // so a test that expects a name must set one.
            if (pick.IsEmpty()) {
                names->EndDialog(IDCANCEL);
                return;
            }
            names->SetDlgItemText(IDC_METHOD_NAME, pick);
            names->OnOK();
            return;
        }
        if (auto* follow = dynamic_cast<AddProcNameMS*>(&modal)) {
            // The lines are copied while the prompt is open, which separates the lines changed
            // before the question from those changed by its answer.
            linesAtPrompt.push_back(doc->m_pMethSet->lines);
            follow->EndDialog(followAnswer);
            return;
        }
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        // Replies are taken from the front in the order the boxes appear, and once the queue is
        // empty a box gets IDOK. With answers = {IDYES}, the first box gets Yes and a second would
        // get OK.
        int reply = IDOK;
        if (!answers.empty()) {
            reply = answers.front();
            answers.pop_front();
        }
        box.Answer(reply);
    }

    // Checks with EXPECT because GoogleTest's ASSERT macros need a function returning void, and
    // this one returns the new id.
    static quint32 storeProcMeth(const CString& name)
    {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName(name);
        EXPECT_EQ(method->Store("admin"), 0);
        return method->GetId();
    }
    // The curve gets both coefficients and a point, so a test can tell clearing the fit
    // (coefficients gone) from losing the data (points gone). The method must be stored first, as
    // its name is looked up from the id.
    static quint32 storeCalib(quint32 procMethId, const CString& channel)
    {
        Calib calib;
        calib.procMethId = procMethId;
        calib.procMethName = Method::NameFromID(procMethId);
        calib.systemName = "LC1";
        calib.channel = channel;
        CalCurve curve;
        curve.name = "Caffeine";
        curve.coefficients = {0.0, 2.0};
        curve.points = {CalPoint{GetNULL_IDENT(), GetNULL_IDENT(), 1.0, 2.0, false}};
        calib.curves = {curve};
        EXPECT_EQ(calib.Store(), 0);
        return calib.id;
    }
    // Caches a stored method without leaving it current: the doc's method and flags are noted
    // before CacheProcMethod and written back after it. SetUp needs this to cache M2 and M1 one
    // after the other.
    ProcMeth* cacheProcMeth(quint32 id)
    {
        ProcMeth* current = doc->m_pProcMeth;
        PMModFlags* flags = doc->m_pModFlags;
        ProcMeth* cached = doc->CacheProcMethod(static_cast<ProcMeth*>(Method::FetchPoly(id).release()));
        doc->m_pProcMeth = current;
        doc->m_pModFlags = flags;
        return cached;
    }
    // Lists the calibrations stored for one method version, leaving out superseded ones. The order
    // by id makes whole lists comparable and puts the newest calibration at the back.
    static Ids calibrationsOf(quint32 procMethId)
    {
        Ids ids;
        EXPECT_EQ(
            ModelDb::SelectIds(
                QStringLiteral("SELECT ID FROM CALIB WHERE PROCMETH_ID = :m AND SUPERSEDED = 0 ORDER BY ID"),
                {{"m", ModelDb::Id(procMethId)}}, ids),
            0);
        return ids;
    }
    // Fetches the method by name instead of asking the doc's object, so it reports the stored
    // mark. It is also false for a name that is not stored, so a false result means a released
    // mark only where the method is known to exist.
    static bool nameMarkedByAdmin(const CString& name)
    {
        std::unique_ptr<Method> method = Method::FetchPoly(name, kSavedProcMethKind);
        return method && method->IsMarkedForEditBy("admin");
    }

    std::unique_ptr<ProjectContext> context;
    quint32 m1Id = GetNULL_IDENT();
    quint32 ch1CalibId = GetNULL_IDENT();
    quint32 ch2CalibId = GetNULL_IDENT();
    // This pointer and the three after it are borrowed: the fixture never deletes them, and they
    // are of use only while the doc holds the objects.
    ProcMeth* other = nullptr;
    ProcMeth* untitled = nullptr;
    PMModFlags* untitledFlags = nullptr;
    RvData* entry = nullptr;
    CString pick;
    int followAnswer = IDOK;
    int nameDialogs = 0;
    std::vector<std::vector<MethSetLine>> linesAtPrompt;
    std::vector<CString> messages;
    std::deque<int> answers;
};

// M1 is stored as M1b, with Yes to copying the calibrations and the default OK to the prompt about
// the other line. The checks go from the method to its calibrations, the result, the set and the
// marks.
TEST_P(SaveProcMethodTest, SavedAsWithCalibrationsCopiedTheResultsCalibrationAndSetFollow)
{
    pick = "M1b";
    answers = {IDYES}; // copy the calibrations
    ASSERT_TRUE(Enabled(ID_SAVE_PROC_METHOD_AS));
    Run(ID_SAVE_PROC_METHOD_AS);

    const quint32 newId = Method::IdFromName("M1b", kSavedProcMethKind);
    ASSERT_FALSE(ModelDb::IsNull(newId));
    EXPECT_NE(newId, m1Id);
    // The name dialog and the line prompt are counted elsewhere, so one entry here means a single
    // message box was shown.
    EXPECT_EQ(messages.size(), 1u) << "the copy question only";
    ProcMeth* method = doc->m_pProcMeth;
    EXPECT_EQ(method->GetName(), CString("M1b"));
    EXPECT_EQ(method->GetId(), newId);
    EXPECT_FALSE(doc->m_pModFlags->Modified());
    EXPECT_EQ(doc->m_pModFlags->m_bStored, 1);

    // Both calibrations copied; the originals stay M1's.
    EXPECT_EQ(calibrationsOf(newId).size(), 2u);
    EXPECT_EQ(calibrationsOf(m1Id), (Ids{ch1CalibId, ch2CalibId}));
    ASSERT_NE(doc->m_pCalib, nullptr);
    EXPECT_EQ(doc->m_pCalib->procMethId, newId);
    EXPECT_NE(doc->m_pCalib->id, ch1CalibId);
    // Ch1's original has the lower id, yet its copy has the highest, so the current calibration is
    // copied after Ch2's.
    EXPECT_EQ(calibrationsOf(newId).back(), doc->m_pCalib->id) << "the current calibration is the newest";
    EXPECT_EQ(doc->m_bCalibModified, 0);

    // The entry's result is re-stamped and follows the copied calibration.
    const Result* result = entry->m_pResult;
    EXPECT_EQ(result->procMethName, CString("M1b"));
    EXPECT_EQ(result->procMethId, newId);
    EXPECT_EQ(result->calibId, doc->m_pCalib->id);

    // Ch1 followed before the prompt; Ch2 after OK; the set is to be saved.
    ASSERT_EQ(linesAtPrompt.size(), 1u);
    // Ch1 is the current entry's channel, so its line already reads M1b when the question opens,
    // while Ch2 still reads M1 and waits for the answer.
    EXPECT_EQ(linesAtPrompt[0], (std::vector<MethSetLine>{{"Ch1", "M1b"}, {"Ch2", "M1"}}));
    EXPECT_EQ(doc->m_pMethSet->lines, (std::vector<MethSetLine>{{"Ch1", "M1b"}, {"Ch2", "M1b"}}));
    EXPECT_EQ(doc->m_bMethSetModified, 1);

    // Only the mark of the name the method left is released.
    EXPECT_FALSE(nameMarkedByAdmin("M1"));
    EXPECT_TRUE(nameMarkedByAdmin("M2"));
    EXPECT_TRUE(nameMarkedByAdmin("M1b"));

    // The set is then stored.
    pick = "Set 1";
    recorder->seen.clear();
    Run(ID_SAVE_METHOD_SET);
    EXPECT_FALSE(ModelDb::IsNull(Method::IdFromName("Set 1", kSavedSetKind)));
    EXPECT_EQ(doc->m_bMethSetModified, 0);
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kMethodSetSaved.code}),
              std::vector<uint32_t>{reviewhint::kMethodSetSaved.code});
}

// With No to copying and Cancel at the prompt, the method and Ch1's line still change. The
// calibration in use becomes an unsaved one of M1c: null id, originId pointing to Ch1's stored
// calibration, modified flag set.
TEST_P(SaveProcMethodTest, SavedAsWithoutCopyingOrFollowingLeavesCalibrationsAndOtherLines)
{
    pick = "M1c";
    answers = {IDNO};
    followAnswer = IDCANCEL;
    Run(ID_SAVE_PROC_METHOD_AS);

    const quint32 newId = Method::IdFromName("M1c", kSavedProcMethKind);
    ASSERT_FALSE(ModelDb::IsNull(newId));
    EXPECT_TRUE(calibrationsOf(newId).empty());
    EXPECT_EQ(doc->m_pCalib->procMethId, newId) << "the calibration in use goes with the method, unsaved";
    EXPECT_TRUE(ModelDb::IsNull(doc->m_pCalib->id));
    EXPECT_EQ(doc->m_pCalib->originId, ch1CalibId);
    EXPECT_EQ(doc->m_bCalibModified, 1);
    // No calibration is stored for M1c yet, so the result keeps pointing at the one it was made
    // with.
    EXPECT_EQ(entry->m_pResult->calibId, ch1CalibId);
    EXPECT_EQ(doc->m_pMethSet->lines, (std::vector<MethSetLine>{{"Ch1", "M1c"}, {"Ch2", "M1"}}));

    // Saved, it is the new method's own calibration; M1 keeps both of its.
    Run(ID_SAVE_CALIBRATION);
    // A single id is expected: saving stores the calibration in use, and Ch2's is still not
    // copied.
    EXPECT_EQ(calibrationsOf(newId), (Ids{doc->m_pCalib->id}));
    EXPECT_EQ(calibrationsOf(m1Id), (Ids{ch1CalibId, ch2CalibId}));
}

TEST_P(SaveProcMethodTest, SavedInPlaceBecomesANewVersionOfItsName)
{
    ASSERT_TRUE(Enabled(ID_SAVE_PROC_METHOD));
    Run(ID_SAVE_PROC_METHOD);

    // The name now leads to the new version, so a lookup by name gives a different id while the
    // name itself stays M1.
    const quint32 newId = Method::IdFromName("M1", kSavedProcMethKind);
    EXPECT_NE(newId, m1Id);
    EXPECT_EQ(nameDialogs, 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(doc->m_pProcMeth->GetId(), newId);
    EXPECT_EQ(doc->m_pProcMeth->secondId, GetNULL_IDENT()) << "an integration event changed";
    EXPECT_FALSE(doc->m_pModFlags->Modified());
    EXPECT_EQ(entry->m_pResult->procMethId, newId);
    EXPECT_EQ(doc->m_pCalib->procMethId, newId);
    EXPECT_EQ(doc->m_bCalibModified, 1) << "the calibration is to be stored for the new version";
    // The lines refer to the method by name, and the name did not change, so there is nothing to
    // follow, nothing to ask and no change to the set.
    EXPECT_TRUE(linesAtPrompt.empty());
    EXPECT_EQ(doc->m_pMethSet->lines, (std::vector<MethSetLine>{{"Ch1", "M1"}, {"Ch2", "M1"}}));
    EXPECT_EQ(doc->m_bMethSetModified, 0);
    EXPECT_TRUE(nameMarkedByAdmin("M1"));
    EXPECT_FALSE(Enabled(ID_SAVE_PROC_METHOD)) << "nothing left to save";
}

TEST_P(SaveProcMethodTest, SavedInPlaceWithChangedCalibrationSettingsItsFitsAreClearedWhenTheUserSays)
{
    doc->m_pModFlags->SetModified(PMModFlags::kCalibrationPart);
    const CString question = Resources::format(IDS_CLEAR_CALIBRATION_FITS_QUESTION, "M1");
    struct Case
    {
        int reply;
        // These say what the reply should lead to: stored, that the method gets a new id; cleared,
        // that the fit's coefficients are gone and the calibration's id is null until it is saved
        // again.
        bool stored;
        bool cleared;
    };
    // No stores as a method without the calibration part changed does
    // (SavedInPlaceBecomesANewVersionOfItsName).
    for (const Case c : {Case{IDCANCEL, false, false}, Case{IDYES, true, true}}) {
        SCOPED_TRACE(c.reply);
        messages.clear();
        answers = {c.reply};
        doc->m_pModFlags->SetModified(PMModFlags::kCalibrationPart);
        // Taken anew in each round, because a store changes the id of the same method object.
        const quint32 before = doc->m_pProcMeth->GetId();
        Run(ID_SAVE_PROC_METHOD);
        EXPECT_EQ(messages, std::vector<CString>{question});
        EXPECT_EQ(doc->m_pProcMeth->GetId() != before, c.stored);
        ASSERT_EQ(doc->m_pCalib->curves.size(), 1u);
        EXPECT_EQ(doc->m_pCalib->curves[0].coefficients.empty(), c.cleared);
        EXPECT_EQ(doc->m_pCalib->curves[0].points.size(), 1u) << "the points stay";
        EXPECT_EQ(ModelDb::IsNull(doc->m_pCalib->id), c.cleared);
        EXPECT_EQ(doc->m_bCalibModified, c.stored ? 1 : 0);
    }
    // The cleared calibration, saved, is the new version's and replaces the one it was.
    Run(ID_SAVE_CALIBRATION);
    const quint32 newId = doc->m_pProcMeth->GetId();
    EXPECT_EQ(calibrationsOf(newId), (Ids{doc->m_pCalib->id}));
    // Fetched from the database, so the check covers what was stored and not just the object in
    // memory.
    EXPECT_TRUE(Calib::FetchPoly(doc->m_pCalib->id)->curves[0].coefficients.empty());
}

TEST_P(SaveProcMethodTest, AGpcCalibrationIsStoredWithoutCurvesAndItsResultsTakeItsOneCurve)
{
    doc->m_pCalib->curves.clear();
    doc->m_bCalibModified = 1;
    EXPECT_FALSE(doc->CanSaveCalibration()) << "an LC calibration without curves";
    // The same empty calibration is judged under two method types: refused for the LC method,
    // accepted once a GPC method is current.
    std::unique_ptr<ProcMeth> gpcMethod = ProcMeth::Make(ProcMeth::kGpcType);
    ProcMeth* const lc = doc->m_pProcMeth;
    doc->m_pProcMeth = gpcMethod.get();
    EXPECT_TRUE(doc->CanSaveCalibration());
    // The GPC method belongs to a local pointer, so the doc must let go of it before the test ends
    // and it is destroyed.
    doc->m_pProcMeth = lc;

    // The calibration and results are built in memory with made-up ids, since the static link
    // function works on the objects it is given.
    Calib calib;
    calib.id = 500;
    CalCurve curve;
    curve.id = 501;
    curve.name = "Polystyrene";
    calib.curves = {curve};
    Peak named;
    named.name = "PS";
    Peak linked;
    linked.curveId = 77;
    struct Case
    {
        int kind;
        std::vector<quint32> curveIds;
    };
    // For a standard both peaks get curve 501, even the one linked to 77. For an unknown the peak
    // without a curve stays without one, and the link to 77 is replaced by 501.
    for (const Case c :
         {Case{Result::kStandard, {501, 501}}, Case{Result::kUnknown, {GetNULL_IDENT(), 501}}}) {
        ResultGPC result;
        result.kind = c.kind;
        result.peaks = {named, linked};
        ReviewDoc::LinkResultToCalibration(&result, &calib, gpcMethod.get());
        EXPECT_EQ(result.calibId, 500u);
        EXPECT_EQ((std::vector<quint32>{result.peaks[0].curveId, result.peaks[1].curveId}), c.curveIds)
            << "kind " << c.kind;
    }
}

TEST_P(SaveProcMethodTest, AnUntitledMethodIsNamedAndTheLinesNamingItFollowWithoutAsking)
{
    // Copied before the save, because storing renames the very object this name is read from.
    const CString former = untitled->GetName();
    doc->m_pProcMeth = untitled;
    doc->m_pModFlags = untitledFlags;
    // With no current calibration there is nothing to copy, so this case is about the name and the
    // lines alone.
    doc->m_pCalib = nullptr;
    doc->m_pMethSet->lines = {{"Ch1", former}, {"Ch2", former}};
    pick = "Fresh";
    Run(ID_SAVE_PROC_METHOD);

    EXPECT_EQ(nameDialogs, 1);
    EXPECT_FALSE(ModelDb::IsNull(Method::IdFromName("Fresh", kSavedProcMethKind)));
    // Both lines name the untitled method, which no longer exists under that name once stored, so
    // both change with no prompt, unlike Ch2's line when a stored method is saved under a new
    // name.
    EXPECT_TRUE(linesAtPrompt.empty());
    EXPECT_EQ(doc->m_pMethSet->lines, (std::vector<MethSetLine>{{"Ch1", "Fresh"}, {"Ch2", "Fresh"}}));
    EXPECT_EQ(doc->m_bMethSetModified, 1);
    bool dropped = false;
    for (const HintRecorder::Seen& seen : recorder->seen)
        dropped = dropped || seen.hint == reviewhint::kUntitledMethodDropped.code;
    EXPECT_TRUE(dropped);
    EXPECT_EQ(entry->m_pResult->procMethName, CString("M1")) << "another method's result stays as it is";
}

TEST_P(SaveProcMethodTest, WithoutTheRightNothingIsStored)
{
    // Without a current project context there is no user whose rights could be checked, and both
    // commands are disabled.
    ProjectContext::SetCurrent(nullptr);
    EXPECT_FALSE(Enabled(ID_SAVE_PROC_METHOD));
    EXPECT_FALSE(Enabled(ID_SAVE_PROC_METHOD_AS));
    pick = "M1d";
    Run(ID_SAVE_PROC_METHOD);
    Run(ID_SAVE_PROC_METHOD_AS);
    // Called directly, past the commands, to show that the method itself refuses as well and
    // returns 0.
    EXPECT_EQ(doc->SaveProcMethod(true, false), 0);
    ProjectContext::SetCurrent(context.get());

    // Each store gives a new id, so the unchanged id shows that no new version of M1 was made.
    EXPECT_EQ(Method::IdFromName("M1", kSavedProcMethKind), m1Id);
    EXPECT_TRUE(ModelDb::IsNull(Method::IdFromName("M1d", kSavedProcMethKind)));
    EXPECT_EQ(nameDialogs, 0);
    EXPECT_TRUE(doc->m_pModFlags->Modified());
    EXPECT_EQ(entry->m_pResult->procMethName, CString("M1"));
}

TEST_P(SaveProcMethodTest, MarkEntriesOfMethodUnprocessesWhatTheChangedPartsMakeStale)
{
    entry->m_nProcessed = 1;
    doc->m_pModFlags->SetModified(0);
    // Neither a null flags pointer nor flags without a changed part may touch the entry, so
    // m_nProcessed keeps its 1 through both calls.
    doc->MarkEntriesOfMethod(nullptr, false);
    doc->MarkEntriesOfMethod(doc->m_pModFlags, false);
    EXPECT_EQ(entry->m_nProcessed, 1) << "no part changed";
    // The chromatogram view marks them when the method tells it changed.
    doc->m_pModFlags->SetModified(1);
    // The flags travel as the hint's payload, so a view can work out which entries are stale
    // without the test calling MarkEntriesOfMethod itself.
    doc->UpdateAllViews(nullptr, reviewhint::kMethodChanged, doc->m_pModFlags);
    EXPECT_EQ(entry->m_nProcessed, 0);
}

TEST_P(SaveProcMethodTest, AChemistWithoutPrivilege40StoresNoMethodAndTheWizardsMethodIsOnlyAdopted)
{
    const Password password(testdb::kChemistPassword);
    // The same context logs on again as another user, so the doc, the cached methods and the
    // current entry stay as SetUp left them and only the rights differ.
    ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
    ASSERT_FALSE(context->UserHasPrivilege(40));
    ASSERT_FALSE(PMModFlags::LockedAndHasPriv());
    EXPECT_FALSE(Enabled(ID_SAVE_PROC_METHOD));
    EXPECT_FALSE(Enabled(ID_SAVE_PROC_METHOD_AS));
    pick = "M1d";
    Run(ID_SAVE_PROC_METHOD);
    Run(ID_SAVE_PROC_METHOD_AS);
    EXPECT_EQ(doc->SaveProcMethod(true, false), 0);
    // SetUp left M1 modified, so saving the calibration would need a method store that this user
    // may not make; one message explains the refusal.
    EXPECT_EQ(doc->SaveCalibration(), 1) << "the method would have to be stored first";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::string(IDS_SAVE_NO_CALIBRATION_RIGHT));

    // A second object is fetched from M1's stored data and renamed, so the doc's own M1 stays as
    // it was. The raw pointer is kept because release() below gives up ownership, and the test
    // still has to find the object in the cache.
    std::unique_ptr<ProcMeth> made(static_cast<ProcMeth*>(Method::FetchPoly(m1Id).release()));
    made->SetName("Wizard");
    ProcMeth* wizard = made.get();
    SysObjSignOff unsigned_;
    // The 1 returned here does not mean that anything was stored: the method was only adopted. The
    // test of a cancelled store gets 0.
    EXPECT_EQ(doc->SaveMethodFromWizard(made.release(), "made by the wizard", true, true, true, unsigned_),
              1);
    EXPECT_EQ(nameDialogs, 0);
    EXPECT_TRUE(ModelDb::IsNull(Method::IdFromName("Wizard", kSavedProcMethKind)));
    EXPECT_TRUE(ModelDb::IsNull(Method::IdFromName("M1d", kSavedProcMethKind)));
    EXPECT_EQ(calibrationsOf(m1Id), (Ids{ch1CalibId, ch2CalibId})) << "nothing copied";
    ASSERT_GT(doc->m_procMethCache.GetSize(), 0);
    EXPECT_EQ(doc->m_procMethCache[0], wizard) << "adopted at the head of the cache";
    ASSERT_NE(doc->m_modFlagsCache.GetFlags(wizard), nullptr);
    EXPECT_EQ(doc->m_modFlagsCache.GetFlags(wizard)->m_nKind, int(PMModFlags::kCached));
    EXPECT_TRUE(doc->m_pModFlags->Modified());
    EXPECT_EQ(entry->m_pResult->procMethName, CString("M1"));
}

TEST_P(SaveProcMethodTest, TheWizardsMethodIsStoredWithItsCalibrationsCopiedOrUnderANewNameWithout)
{
    // The wizard's signature signs each version it stores, named in the version's transaction.
    SysObjSignOff signOff;
    int failed = 0;
    Password typed(testdb::kAdminPassword);
    // The signature is given once, and the same object then goes into each wizard call below, so
    // the stores need no further prompt.
    ASSERT_EQ(signOff.PromptForSignoffIfNeeded(1, typed, "kept", failed, CString()), 0);
    // The calibration kept (not the first pass): stored in place, the calibrations copied to the version.
    ProcMeth* m1 = doc->m_pProcMeth;
    EXPECT_EQ(doc->SaveMethodFromWizard(m1, "kept", false, true, false, signOff), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(nameDialogs, 0);
    const quint32 version = Method::IdFromName("M1", kSavedProcMethKind);
    EXPECT_NE(version, m1Id);
    // The object passed in becomes the new version itself: its address stays the same while its id
    // changes.
    EXPECT_EQ(m1->GetId(), version);
    EXPECT_EQ(calibrationsOf(version).size(), 2u);
    EXPECT_EQ(calibrationsOf(m1Id), (Ids{ch1CalibId, ch2CalibId})) << "the originals stay";
    EXPECT_EQ(doc->m_pCalib->procMethId, version);
    EXPECT_EQ(doc->m_bCalibModified, 0);
    EXPECT_EQ(signaturetest::SignaturesNaming(version, m1->GetVersion()), 1);
    EXPECT_EQ(doc->m_procMethCache[0], m1);
    PMModFlags* flags = doc->m_modFlagsCache.GetFlags(m1);
    ASSERT_NE(flags, nullptr);
    EXPECT_EQ(flags->m_bStored, 1);
    EXPECT_FALSE(flags->Modified());
    EXPECT_EQ(flags->m_nKind, int(PMModFlags::kCached));

    // No calibration kept: Yes to the question stores under a new name and copies nothing.
    answers = {IDYES};
    pick = "M1w";
    EXPECT_EQ(doc->SaveMethodFromWizard(m1, CString(), false, false, true, signOff), 1);
    // The vector was still empty after the first store, so the one message is the question whether
    // to store as a new method.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Resources::format(IDS_WIZARD_STORE_AS_NEW_QUESTION, CString("M1")));
    const quint32 wizardId = Method::IdFromName("M1w", kSavedProcMethKind);
    ASSERT_FALSE(ModelDb::IsNull(wizardId));
    EXPECT_EQ(m1->GetId(), wizardId);
    EXPECT_EQ(signaturetest::SignaturesNaming(wizardId, m1->GetVersion()), 1);
    EXPECT_TRUE(calibrationsOf(wizardId).empty());
    // Storing as M1w takes nothing from the M1 version just made, which keeps its two copies.
    EXPECT_EQ(calibrationsOf(version).size(), 2u);
    EXPECT_FALSE(nameMarkedByAdmin("M1")) << "the name it left is given up";
    EXPECT_TRUE(nameMarkedByAdmin("M2"));

    // A store the user cancels keeps the wizard open.
    pick.Empty();
    EXPECT_EQ(doc->SaveMethodFromWizard(m1, CString(), true, false, true, signOff), 0);
    EXPECT_EQ(Method::IdFromName("M1w", kSavedProcMethKind), wizardId);
    // Two stores succeeded in this test, each with one signature, so a total of 2 shows that the
    // cancelled one added none.
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 2) << "nothing stored, nothing signed";
}

TEST_P(SaveProcMethodTest, TheCurrentChannelsLineAloneFollowsAMethodOpenedOrMadeNew)
{
    // SetUp marked M1 as modified; the flag is cleared so that M1 can be left without unsaved
    // changes.
    doc->m_pModFlags->SetModified(0);
    doc->OpenProcMethod(false, "M2");
    ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("M2"));
    // The current entry is on Ch1, so that line moves to M2 without a prompt, and the set's own
    // method name moves with it; Ch2 stays with M1.
    EXPECT_EQ(doc->m_pMethSet->lines, (std::vector<MethSetLine>{{"Ch1", "M2"}, {"Ch2", "M1"}}));
    EXPECT_EQ(doc->m_pMethSet->defaultProcMethName, CString("M2"));
    EXPECT_TRUE(linesAtPrompt.empty());

    doc->NewProcessingMethod(false, false);
    const CString made = doc->m_pProcMeth->GetName();
    ASSERT_TRUE(ReviewDoc::IsUntitledMethodName(made));
    EXPECT_EQ(doc->m_pMethSet->lines, (std::vector<MethSetLine>{{"Ch1", made}, {"Ch2", "M1"}}));
    bool inExpectedMass = false;
    // Ch1's line now names a method that is not stored, the condition under which saving the set
    // is refused.
    EXPECT_TRUE(doc->FindUntitledMethodNames(&inExpectedMass)) << "the set waits for the method to be stored";
}

} // namespace

// TEST_P bodies need their fixture instantiated with parameters to run, so a renamed fixture must
// be renamed here as well.
KW_MODEL_BACKENDS(SaveProcMethodTest);

} // namespace reviewtest
