// The review's layouts and options kept per user: what a log-on reads, what command 22715 stores, and
// what the reset deletes, on both database back ends.
#include "ReviewTestSupport.h"

#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/Pref.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <deque>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/SampleSetDB.h>
#include <review/ReviewHints.h>
#include <review/ReviewPrefRecords.h>
#include <views/DefTable.h>
#include <views/DrawDef2D.h>

using namespace reviewtest;

namespace {

// Writes each value as four bytes, lowest first, so six values make the 24 bytes of the options
// record: 250 becomes FA 00 00 00. The cast to quint32 keeps the shifts well defined for a
// negative value too.
QByteArray reviewOptionBytes(std::initializer_list<int32_t> values)
{
    QByteArray bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.append(char((quint32(v) >> (8 * i)) & 0xff));
    return bytes;
}

// Gives the bytes a table layout serializes to, so that a test can plant a stored record without a
// document writing it. Serialize works on a copy, which leaves the caller's table as it was for
// later comparisons.
QByteArray tableRecordBytes(const DefTable& table)
{
    CArchive ar(CArchive::store);
    DefTable copy(table);
    copy.Serialize(ar);
    return ar.GetFile()->ToByteArray();
}

} // namespace

// Tests write with one document, usually doc, and read back with another, fresh, so a value can
// only arrive by way of the stored records. Message boxes are answered from a queue and their
// texts kept, which lets a test check both what was asked and how often.
class ReviewPreferencesTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A return inside the base set-up ends only that function, so a skip or fatal failure
        // there has to be checked here before its objects are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        Environment::SetTolvane(true);
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        // Only a raw pointer is handed over; the fixture stays the owner, which is why TearDown
        // clears the current context before destroying it.
        ProjectContext::SetCurrent(context.get());
        // Stands in for the user at every modal window. The cast assumes each of them is a message
        // box. Queued answers are used up in order, and after that each box gets OK.
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            int answer = IDOK;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            box.Answer(answer);
        });
        // Option 11 is on unless a test turns it off; the count of 74 stored records depends on
        // it.
        SetOption(11, true);
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before anything it uses goes away.
        AfxSetModalHook({});
        fresh.reset();
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        // Destroyed last, after fresh and the base tear-down, so the context object outlives the
        // documents that worked under it.
        context.reset();
        // One test switches this off through a static call. Setting it again keeps that from
        // leaking into the next test.
        Environment::SetTolvane(true);
    }

    // Changes the option set of the project object in memory. Tests call it before the log-on or
    // store whose outcome depends on the option.
    void SetOption(int option, bool on)
    {
        std::set<int>& options = context->GetProject()->options;
        if (on)
            options.insert(option);
        else
            options.erase(option);
    }
    // A second log-on of the review, as the next session of the user makes it.
    ReviewDoc& LogOnAgain()
    {
        // Assigning the new document destroys the one from the previous call, so a reference
        // returned earlier must not be used after another log-on.
        fresh = std::make_unique<ReviewDoc>();
        // The unique_ptr owns the document, so it must not delete itself as well.
        fresh->m_bAutoDelete = FALSE;
        fresh->OnLogOn();
        return *fresh;
    }
    // Counts by application and user alone, whatever the record's name, so records that are not
    // review layouts count too.
    qint64 StoredRecords()
    {
        SqlCursor cursor(false, context->Shared());
        EXPECT_EQ(cursor.Execute(
                      QStringLiteral("SELECT COUNT(*) FROM PREFERENCES WHERE APPLICATION = :app "
                                     "AND USR = :usr"),
                      {{"app", Pref::Application().toQString()}, {"usr", context->UserName().toQString()}}),
                  0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }
    // True only if this very version of the record can be fetched; the same name under another
    // version does not count.
    bool Stored(const char* name, const char* version)
    {
        QByteArray content;
        return Pref::Fetch(name, version, content) == 0;
    }
    // Makes the database refuse every change of the preference table.
    void RefusePreferenceChanges()
    {
        SqlCursor cursor(true, context->Shared());
        // A SQLite trigger names a single event, so one is created for each. The ASSERTs leave
        // only this helper, and the calling test has to check HasFatalFailure itself.
        if (GetParam() == testdb::Backend::SQLite) {
            for (const char* when : {"DELETE", "INSERT"})
                ASSERT_EQ(
                    cursor.Execute(QStringLiteral("CREATE TRIGGER KW_REFUSE_%1 BEFORE %1 ON PREFERENCES "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                       .arg(QLatin1String(when))),
                    0);
            return;
        }
        // PostgreSQL triggers call a function, so that is created first. Its body is itself a
        // quoted string, hence the doubled quotes around the inner text.
        ASSERT_EQ(
            cursor.Execute(QStringLiteral("CREATE FUNCTION KW_REFUSE() RETURNS trigger LANGUAGE plpgsql AS "
                                          "'BEGIN RAISE EXCEPTION ''refused''; END'")),
            0);
        ASSERT_EQ(
            cursor.Execute(QStringLiteral("CREATE TRIGGER KW_REFUSE BEFORE INSERT OR UPDATE OR DELETE ON "
                                          "PREFERENCES FOR EACH ROW EXECUTE FUNCTION KW_REFUSE()")),
            0);
    }
    // Stops at the end of the table, so a table with too few columns yields a shorter list and a
    // failed comparison instead of an index out of range.
    std::vector<int> FieldIds(const DefTable& table, size_t count)
    {
        std::vector<int> ids;
        for (size_t i = 0; i < count && i < table.cols.size(); ++i)
            ids.push_back(table.cols[i].fieldId);
        return ids;
    }

    std::unique_ptr<ProjectContext> context;
    // Null until the first LogOnAgain.
    std::unique_ptr<ReviewDoc> fresh;
    std::vector<CString> messages;
    std::deque<int> answers;
};

TEST_P(ReviewPreferencesTest, AFreshUserGetsTheDefaultLayoutsAndTheViewsAreTold)
{
    // The expected layouts hold for a user with this privilege, so its absence should stop the
    // test here.
    ASSERT_TRUE(context->UserHasPrivilege(115));
    for (const bool option12 : {false, true}) {
        SCOPED_TRACE(option12 ? "option 12" : "without option 12");
        SetOption(12, option12);
        ReviewDoc& review = LogOnAgain();
        std::vector<int> expected = {30623, 30624, 30631, 30637, 30632, 30633, 30640, 30764};
        // Option 12 puts two more columns just before the closing 30639, making eleven instead of
        // nine.
        if (option12) {
            expected.push_back(30818);
            expected.push_back(30819);
        }
        expected.push_back(30639);
        EXPECT_EQ(FieldIds(*review.m_pPeakLcTableDefs, expected.size()), expected);
        EXPECT_EQ(review.m_nDistOption2, 100);
        EXPECT_EQ(review.m_nCurrentDataOnly, 1);
        EXPECT_EQ(review.m_pdaExtractHistory.size(), 20u);
    }
    // Earlier hints are dropped so that the count of one belongs to this read alone.
    recorder->seen.clear();
    EXPECT_EQ(doc->LoadReviewPlotDefs(), 1);
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kDefinitionsRead.code}).size(), 1u);
    // Falling back to the defaults must not write them: the user still has no records.
    EXPECT_EQ(StoredRecords(), 0);
}

TEST_P(ReviewPreferencesTest, SavingWritesEveryRecordWithTheOptionsInTwentyFourBytes)
{
    doc->m_bManualIntOption = 1;
    doc->m_nDistOption1 = 3;
    doc->m_nDistOption2 = 250;
    doc->m_nCurrentDataOnly = 0;
    doc->m_nMarkerTracking = 0;
    Run(22715);
    EXPECT_EQ(StoredRecords(), 74);
    QByteArray options;
    ASSERT_EQ(Pref::Fetch("ReviewPreferences", "V3.0", options), 0);
    // After the leading 1 come the manual integration option, the two distribution options, the
    // current-data option and marker tracking, in that order.
    EXPECT_EQ(options, reviewOptionBytes({1, 1, 3, 250, 0, 0}));
    EXPECT_TRUE(Stored("ReviewResultLcCurveTableDefs", "V6.0"));
    EXPECT_TRUE(Stored("ReviewFractionTableDefs", "V7.0"));
    EXPECT_TRUE(Stored("ReviewGPCLSDataPlotDef", "V3.3"));

    // Without option 11 the light-scattering tables but two are not written.
    ASSERT_EQ(Pref::DeleteAll(), 0);
    SetOption(11, false);
    EXPECT_TRUE(doc->StoreReviewPlotDefs());
    EXPECT_EQ(StoredRecords(), 68);
    EXPECT_TRUE(Stored("ReviewPeakGpcLsTableDefs", "V5.0"));
    EXPECT_TRUE(Stored("ReviewResultGpcvDistTableDefs", "V5.0"));
    EXPECT_FALSE(Stored("ReviewPeakLcLsTableDefs", "V5.0"));
    EXPECT_TRUE(messages.empty());
}

TEST_P(ReviewPreferencesTest, ThePlotsAreStoredSoThatEachTriplePlotGetsItsOwnBack)
{
    // The two triple plots sit next to each other in the store order, so the test gives them
    // different colours: an exchange between them would show at once.
    const std::vector<const reviewprefs::PlotRecord*> order = reviewprefs::PlotRecordsInStoreOrder();
    ASSERT_EQ(order.size(), 29u);
    EXPECT_STREQ(order[11]->name, "ReviewMsCombinedTripleDef");
    EXPECT_STREQ(order[12]->name, "ReviewMsTripleDef");
    doc->m_pMsTripleDef->background = RGB(1, 2, 3);
    doc->m_pMsCombinedTripleDef->background = RGB(4, 5, 6);
    doc->m_pChromDef->legend = false;
    for (int round = 0; round < 2; ++round) {
        // The first round stores from doc, the second from the document that has just read the
        // records, so a layout must survive being read and stored again. The store is finished
        // before LogOnAgain replaces fresh.
        ASSERT_TRUE((fresh ? *fresh : *doc).StoreReviewPlotDefs());
        ReviewDoc& review = LogOnAgain();
        EXPECT_EQ(review.m_pMsTripleDef->background, RGB(1, 2, 3));
        EXPECT_EQ(review.m_pMsCombinedTripleDef->background, RGB(4, 5, 6));
        EXPECT_FALSE(review.m_pChromDef->legend);
    }
}

TEST_P(ReviewPreferencesTest, HiddenAndMovedColumnsReturnAtTheNextLogOn)
{
    DefTable& lc = *doc->m_pPeakLcTableDefs;
    ASSERT_GT(lc.cols.size(), 4u);
    lc.cols.Move(lc.cols.Find(30633), 0);
    lc.cols.Get(30624)->visible = false;
    // A snapshot taken before the store, so the comparison is with the arrangement as the user
    // left it.
    const DefTable arranged = lc;
    doc->m_nDistOption1 = 2;
    ASSERT_TRUE(doc->StoreReviewPlotDefs());
    ReviewDoc& review = LogOnAgain();
    EXPECT_TRUE(*review.m_pPeakLcTableDefs == arranged);
    EXPECT_EQ(review.m_nDistOption1, 2);
}

TEST_P(ReviewPreferencesTest, WithoutTheOptionsRecordNoLayoutIsRead)
{
    DefTable stored;
    stored.cols.push_back(ColDef(30633));
    ASSERT_EQ(Pref::Store("ReviewPeakLcTableDefs", "V3.0", tableRecordBytes(stored)), 0);
    ReviewDoc& review = LogOnAgain();
    // The stored layout has the single column 30633, so finding 30623 and 30624 in front proves
    // that the default was used.
    EXPECT_EQ(FieldIds(*review.m_pPeakLcTableDefs, 2), (std::vector<int>{30623, 30624}));
    // With it the stored layout wins, and no default touches it.
    ASSERT_EQ(Pref::Store("ReviewPreferences", "V3.0", reviewOptionBytes({1, 0, 0, 100, 1, 1})), 0);
    ReviewDoc& again = LogOnAgain();
    EXPECT_TRUE(*again.m_pPeakLcTableDefs == stored);
}

TEST_P(ReviewPreferencesTest, TheFrameOptionIsForcedOnOnlyInTheEdition)
{
    ASSERT_EQ(Pref::Store("ReviewPreferences", "V3.0", reviewOptionBytes({1, 1, 0, 100, 0, 7})), 0);
    // The record holds 0 for this option, yet 1 comes out while the edition switch is on. The 7
    // stored for marker tracking is likewise read as 1.
    EXPECT_EQ(LogOnAgain().m_nCurrentDataOnly, 1);
    EXPECT_EQ(fresh->m_nMarkerTracking, 1);
    EXPECT_EQ(fresh->m_bManualIntOption, 1);
    Environment::SetTolvane(false);
    // The same record read with the switch off gives the stored 0.
    EXPECT_EQ(LogOnAgain().m_nCurrentDataOnly, 0);
    // A record cut after three values keeps the later defaults and still lets the layouts be read.
    ASSERT_EQ(Pref::Store("ReviewPreferences", "V3.0", reviewOptionBytes({1, 1, 4})), 0);
    DefTable stored;
    stored.cols.push_back(ColDef(30624));
    ASSERT_EQ(Pref::Store("ReviewPeakLcTableDefs", "V3.0", tableRecordBytes(stored)), 0);
    ReviewDoc& cut = LogOnAgain();
    EXPECT_EQ(cut.m_nDistOption1, 4);
    EXPECT_EQ(cut.m_nDistOption2, 100);
    EXPECT_TRUE(*cut.m_pPeakLcTableDefs == stored);
}

TEST_P(ReviewPreferencesTest, AnOldCurveLayoutIsCarriedOverOnlyWhenReadWhole)
{
    // Without an options record no layout would be read, and neither old record below would be
    // tried.
    ASSERT_EQ(Pref::Store("ReviewPreferences", "V3.0", reviewOptionBytes({1, 0, 0, 100, 1, 1})), 0);
    DefTable old;
    old.cols.push_back(ColDef(31470));
    old.cols.push_back(ColDef(31512));
    const QByteArray whole = tableRecordBytes(old);
    ASSERT_EQ(Pref::Store("ReviewResultLcCurveTableDefs", "V3.0", whole), 0);
    // Three bytes short, so the record ends before its last column is complete.
    ASSERT_EQ(Pref::Store("ReviewResultGpcCurveTableDefs", "V3.0", whole.left(whole.size() - 3)), 0);
    ReviewDoc& review = LogOnAgain();
    EXPECT_TRUE(*review.m_pResultLcCurveTableDefs == old);
    QByteArray carried;
    ASSERT_EQ(Pref::Fetch("ReviewResultLcCurveTableDefs", "V6.0", carried), 0);
    // The old layout is written under the new version byte for byte.
    EXPECT_EQ(carried, whole);
    EXPECT_FALSE(Stored("ReviewResultGpcCurveTableDefs", "V6.0"));
    // The cut-off record is not taken whole: the table is bound to its rows with what was read, or with its
    // default when nothing was.
    EXPECT_FALSE(*review.m_pResultGpcCurveTableDefs == old);
    EXPECT_FALSE(review.m_pResultGpcCurveTableDefs->WaitingForColumns());
    EXPECT_TRUE(review.m_pResultLcCurveTableDefs->cols.size() == 2);
}

TEST_P(ReviewPreferencesTest, TheResetDeletesEveryRecordOfTheUserButKeepsTheLayoutsInMemory)
{
    ASSERT_TRUE(doc->StoreReviewPlotDefs());
    // A record outside the review's layouts, which raises the count from 74 to 75. The reset is
    // expected to delete it too.
    ASSERT_EQ(Pref::Store("WindowPositions", "Main", QByteArray("x")), 0);
    const DefTable before = *doc->m_pPeakLcTableDefs;

    answers = {IDNO};
    EXPECT_FALSE(doc->ResetReviewPreferences());
    EXPECT_EQ(StoredRecords(), 75);

    answers = {IDYES};
    EXPECT_TRUE(doc->ResetReviewPreferences());
    EXPECT_EQ(StoredRecords(), 0);
    EXPECT_TRUE(*doc->m_pPeakLcTableDefs == before);
    // One question for each of the two attempts, and no further message after the successful one.
    EXPECT_EQ(messages.size(), 2u);

    // A busy document refuses before asking, so the message count below stays at two.
    doc->m_bBusy = 1;
    EXPECT_FALSE(doc->ResetReviewPreferences());
    EXPECT_FALSE(Enabled(22715));
    EXPECT_FALSE(Enabled(22719));
    doc->m_bBusy = 0;
    EXPECT_TRUE(Enabled(22719));
    EXPECT_EQ(messages.size(), 2u);
}

TEST_P(ReviewPreferencesTest, ARefusedStoreOrResetIsToldOnce)
{
    // The records must exist before changes are refused, since nothing can be stored afterwards.
    ASSERT_TRUE(doc->StoreReviewPlotDefs());
    RefusePreferenceChanges();
    if (HasFatalFailure())
        return;
    // The first answer confirms the reset, the second closes the message about its failure.
    answers = {IDYES, IDOK};
    EXPECT_FALSE(doc->ResetReviewPreferences());
    ASSERT_EQ(messages.size(), 2u);
    // The failed reset leaves all 74 records in place.
    EXPECT_EQ(StoredRecords(), 74);

    messages.clear();
    EXPECT_FALSE(doc->StoreReviewPlotDefs());
    // One message for the whole store, not one for each record that could not be written.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_P(ReviewPreferencesTest, TheOptionRecordsComeBackAndAShortHistoryIsFilledUp)
{
    doc->m_nMethSetMode = 1;
    doc->m_methSetName = "Assay";
    doc->m_bProcessOnSelect = 0;
    doc->m_pdaExtractText = "254";
    // The first and last of the twenty history slots are used, so a list cut short or shifted at
    // either end would be noticed.
    doc->m_pdaExtractHistory[0] = "254";
    doc->m_msExtractHistory[19] = "m/z 300";
    doc->m_pSearchParams->m_uvSearch.hitCount = 3;
    doc->m_pSearchParams->m_msSearch.library = "NIST";
    doc->StoreMethSetOptions();
    ReviewDoc& review = LogOnAgain();
    EXPECT_EQ(review.m_nMethSetMode, 1);
    EXPECT_EQ(review.m_methSetName, "Assay");
    EXPECT_EQ(review.m_bProcessOnSelect, 0);
    EXPECT_EQ(review.m_pdaExtractText, "254");
    EXPECT_EQ(review.m_pdaExtractHistory, doc->m_pdaExtractHistory);
    EXPECT_EQ(review.m_msExtractHistory, doc->m_msExtractHistory);
    EXPECT_EQ(review.m_pSearchParams->m_uvSearch, doc->m_pSearchParams->m_uvSearch);
    EXPECT_EQ(review.m_pSearchParams->m_msSearch.library, "NIST");

    // Holds the two extraction texts and a single history entry, then ends. Reading must keep
    // these three and still bring both histories to twenty entries.
    CArchive cut(CArchive::store);
    cut << CString("a") << CString("b") << CString("first");
    ASSERT_EQ(Pref::Store("ReviewPDAMSExtractValues", "V3.3", cut.GetFile()->ToByteArray()), 0);
    ReviewDoc& shortened = LogOnAgain();
    EXPECT_EQ(shortened.m_msExtractText, "b");
    ASSERT_EQ(shortened.m_pdaExtractHistory.size(), 20u);
    EXPECT_EQ(shortened.m_pdaExtractHistory[0], "first");
    EXPECT_EQ(shortened.m_msExtractHistory.size(), 20u);
}

TEST_P(ReviewPreferencesTest, ALegendOfABareChromatogramNamesTheOneSampleSetInReview)
{
    std::unique_ptr<Chrom2D> chrom(StoreChrom("UV"));
    DrawDef2D def;
    def.legendFields.push_back(*SampleSetDB::GetFieldDefs().GetDef(30352));
    const CString name = def.legendFields[0].GetName(1);
    EXPECT_EQ(doc->BuildChromInfoTextWithSampleInfo(chrom.get(), &def, nullptr, nullptr), name + ": Review ");

    SampleSetDB other;
    other.name = "Reviewed alone";
    ASSERT_EQ(other.Store(), 0);
    // Sets the loaded state by hand. The chromatogram was not stored in this set, so the changed
    // legend shows that the one loaded set supplies the name.
    doc->m_eLoadedClass = ReviewDoc::kLoadedSampleSets;
    doc->m_loadedIds = Ids{other.id};
    EXPECT_EQ(doc->BuildChromInfoTextWithSampleInfo(chrom.get(), &def, nullptr, nullptr),
              name + ": Reviewed alone ");
    // Takes back the hand-made state so that the document is not torn down as if a set were
    // loaded.
    doc->m_loadedIds.clear();
    doc->m_eLoadedClass = ReviewDoc::kLoadedNothing;
}

TEST_P(ReviewPreferencesTest, TheLightScatteringTablesAreReadAndBoundOnlyUnderTheirOptions)
{
    ASSERT_EQ(Pref::Store("ReviewPreferences", "V3.0", reviewOptionBytes({1, 0, 0, 100, 1, 1})), 0);
    DefTable stored;
    stored.cols.push_back(ColDef(30690));
    ASSERT_EQ(Pref::Store("ReviewPeakPdaLsTableDefs", "V5.0", tableRecordBytes(stored)), 0);
    struct Case
    {
        bool option1;
        bool option11;
        bool pdaLsRead;
        bool lcLsBound;
    };
    // Option 11 alone binds the LC light-scattering table, while the PDA one is read only with
    // options 1 and 11 together. Option 1 alone does neither.
    for (const Case c :
         {Case{true, false, false, false}, Case{false, true, false, true}, Case{true, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "option 1 " << c.option1 << ", option 11 " << c.option11);
        SetOption(1, c.option1);
        SetOption(11, c.option11);
        ReviewDoc& review = LogOnAgain();
        EXPECT_EQ(*review.m_pPeakPdaLsTableDefs == stored, c.pdaLsRead);
        EXPECT_EQ(review.m_pPeakLcLsTableDefs->WaitingForColumns(), !c.lcLsBound);
        if (c.lcLsBound)
            EXPECT_EQ(FieldIds(*review.m_pPeakLcLsTableDefs, 3), (std::vector<int>{30623, 30624, 30631}));
    }
}

TEST_P(ReviewPreferencesTest, EveryLaidOutTableIsBoundToItsRowsAtLogOn)
{
    SetOption(1, true);
    ReviewDoc& review = LogOnAgain();
    // Goes through the review's own table list, so a table added there is checked without changing
    // this test. Entries without a member or without rows have nothing to bind and are passed
    // over.
    for (const reviewprefs::TableRecord& record : reviewprefs::TableRecords())
        if (record.member != nullptr && record.rows != nullptr)
            EXPECT_FALSE((review.*record.member)->WaitingForColumns()) << record.name;
    EXPECT_EQ(FieldIds(*review.m_pPeakPdaTableDefs, 9),
              (std::vector<int>{30623, 30624, 30690, 30691, 30702, 30694, 30695, 30701, 30631}));
    EXPECT_EQ(FieldIds(*review.m_pResultLcCurveTableDefs, 3), (std::vector<int>{31512, 31514, 31470}));
    // The distribution table keeps its listed fields only; the third is placed hidden.
    const DefTable& dist = *review.m_pResultGpcDistTableDefs;
    EXPECT_EQ(FieldIds(dist, 3), (std::vector<int>{31772, 31773, 31774}));
    EXPECT_FALSE(dist.cols[2].visible);
    // Find gives a negative index for a column that is not in the table.
    EXPECT_LT(dist.cols.Find(31800), 0);
    const DefTable& gpcv = *review.m_pPeakGpcvTableDefs;
    const std::vector<int> last = {30737, 30738, 30740, 30741, 30742, 30743, 30744, 30745, 30746, 30747};
    // The loop below counts back from the end with unsigned sizes; a table with fewer than ten
    // columns would wrap around.
    ASSERT_GT(gpcv.cols.size(), last.size());
    for (size_t i = 0; i < last.size(); ++i) {
        // The ten expected fields are the table's last ones: with 40 columns, i = 0 looks at index
        // 30 and i = 9 at index 39.
        const ColDef& col = gpcv.cols[gpcv.cols.size() - last.size() + i];
        EXPECT_EQ(col.fieldId, last[i]);
        EXPECT_FALSE(col.visible);
    }
    EXPECT_LT(gpcv.cols.Find(30798), 0);
    // The pattern plot names each chromatogram by its sample, vial and injection.
    std::vector<int> legend;
    for (const FieldDef& field : review.m_pPatternPlotDef->legendFields)
        legend.push_back(field.id);
    EXPECT_EQ(legend, (std::vector<int>{99, 28768, 29974}));
}

// Runs the tests above once for each back end; GetParam tells a test which one it has.
KW_MODEL_BACKENDS(ReviewPreferencesTest);
