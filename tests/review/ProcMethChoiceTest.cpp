// The processing method chosen for an entry made current: kept within one family, made new when the
// kind of data changes, taken from a calibration of the entry's system and channel, switched with the
// acquisition's method set, and kept for a result of an older version of the current method.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <deque>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3D.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethMS.h>
#include <resources/Resources.h>
#include <resources/reviewdoc_ids.h>

namespace reviewtest {
namespace {

// Calls SelectProcMethodForEntry with a target entry and the entry left behind, then checks its
// return value, the current method and the boxes raised. Helpers store entries on injections of a
// chosen system, put methods and calibrations into the document's caches and set the current
// method together with its flags. As in the cache tests, a ProjectContext is logged on and a hook
// answers the boxes, so answers must be filled before the call. DataEntry stands in where only the
// kind of data matters and no stored result is needed.
class ProcMethChoiceTest : public ReviewTest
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
        AfxSetModalHook([this](CWnd& modal) {
            // No dialog but a message box is expected in these tests, so the cast is unchecked.
            // With answers empty, a box gets IDOK.
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            int answer = IDOK;
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            box.Answer(answer);
        });
        doc->ResetMethodSetAndMethod();
    }
    void TearDown() override
    {
        // Removed first because the lambda uses this fixture; the context is destroyed last, after
        // the base has torn down.
        AfxSetModalHook({});
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        context.reset();
    }

    void SetInjection(const char* column, const CString& value)
    {
        SqlCursor cursor;
        // A column name cannot be bound as a parameter, so it is put into the text, while value
        // and id are bound. Pass only fixed column names.
        ASSERT_EQ(cursor.Execute(QStringLiteral("UPDATE INJECTION SET %1 = :v WHERE ID = :id").arg(column),
                                 {{"v", value.toQString()}, {"id", qint64(m_injId)}}),
                  0);
    }
    // A stored result on a new injection of that system, with an acquisition method set when given.
    RvData* EntryOn(const CString& system, const CString& channel, const CString& acqSet = CString())
    {
        // Has to come first: it moves m_injId to the new injection, which both updates below then
        // change. Without a set given, METHSET_NAME is written as empty.
        RvData* entry = AnnouncePlain(channel);
        SetInjection("SYSTEM_NAME", system);
        SetInjection("METHSET_NAME", acqSet);
        return entry;
    }
    static quint32 StoreMethod(const CString& name)
    {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName(name);
        EXPECT_EQ(method->Store("admin"), 0);
        return method->GetId();
    }
    ProcMeth* CacheBeside(ProcMeth* method, int kind)
    {
        ProcMeth* current = doc->m_pProcMeth;
        PMModFlags* flags = doc->m_pModFlags;
        ProcMeth* cached = doc->CacheProcMethod(method);
        // The flags are found through the cached method, so the kind is set on the right ones
        // whatever is current at that moment.
        doc->m_modFlagsCache.GetFlags(cached)->m_nKind = kind;
        doc->m_pProcMeth = current;
        doc->m_pModFlags = flags;
        return cached;
    }
    void MakeCurrent(ProcMeth* method, int kind)
    {
        ProcMeth* cached = CacheBeside(method, kind);
        // Method and flags come from the same cached object; the document needs the two to match.
        doc->m_pProcMeth = cached;
        doc->m_pModFlags = doc->m_modFlagsCache.GetFlags(cached);
    }
    static ProcMeth* Fetch(quint32 id) { return static_cast<ProcMeth*>(Method::FetchPoly(id).release()); }
    void AddCalibration(const CString& system, ProcMeth* method)
    {
        auto calib = std::make_unique<Calib>();
        calib->systemName = system;
        // Fixed to the channel the entries of the calibration test use, so only the system decides
        // whether a calibration fits.
        calib->channel = "UV";
        doc->m_calibCache.Add(std::move(calib), method);
    }

    std::unique_ptr<ProjectContext> context;
    std::vector<CString> messages;
    std::deque<int> answers;
};

// An entry of 3D data outside the entry lists, as the spare entry shows it.
struct DataEntry
{
    explicit DataEntry(int dataType)
    {
        // For 2D the entry keeps the m_pChrom it was built with and data stays unused; any other
        // kind is shown through data.
        if (dataType != ChromDB::k2D) {
            data.dataType = dataType;
            entry.m_pChrom = &data;
        }
        entry.m_pResult = &result;
        // The result is a member of this struct, so the entry must not treat it as its own.
        entry.m_bResultBorrowed = 1;
    }
    // Members are destroyed in reverse order: entry goes first, while the data and result it
    // points to still exist.
    Chrom3D data;
    Result result;
    RvData entry;
};

TEST_P(ProcMethChoiceTest, AMainResultAndItsOwnSubResultShareTheMethod)
{
    const std::vector<RvData*> family = Announce(StoreFamily());
    ProcMeth* before = doc->m_pProcMeth;
    // The target comes before the entry left behind. Both directions are tried, and false means
    // the method was not changed.
    EXPECT_FALSE(doc->SelectProcMethodForEntry(2, family[1], family[0]));
    EXPECT_FALSE(doc->SelectProcMethodForEntry(2, family[0], family[1]));
    EXPECT_EQ(doc->m_pProcMeth, before);
    EXPECT_TRUE(messages.empty());
}

TEST_P(ProcMethChoiceTest, AChangeOfDataKindMakesANewDefaultMethodOfThatKind)
{
    struct Case
    {
        const char* name;
        int currentType, fromData, toData;
        bool expectMs;
    };
    for (const Case& c :
         {Case{"MS to PDA with an MS method", ProcMeth::kMsType, ChromDB::kMS, ChromDB::kPDA, false},
          Case{"2D to MS with an LC method", 1, ChromDB::k2D, ChromDB::kMS, true}}) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ProcMeth> current = ProcMeth::Make(c.currentType);
        // The same cut is used in the lookup below, so the two must stay alike: "MS to PDA with an
        // MS method" is cached as "MS to PDA with an MS".
        current->SetName(CString(c.name).Left(20));
        MakeCurrent(current.release(), PMModFlags::kOpened);
        DataEntry from(c.fromData), to(c.toData);

        EXPECT_TRUE(doc->SelectProcMethodForEntry(2, &to.entry, &from.entry));

        ProcMeth* made = doc->m_pProcMeth;
        EXPECT_TRUE(ReviewDoc::IsUntitledMethodName(made->GetName()))
            << made->GetName().toQString().toStdString();
        // Both casts are checked, so a method that is neither LC nor MS fails as well.
        EXPECT_EQ(dynamic_cast<ProcMethMS*>(made) != nullptr, c.expectMs);
        EXPECT_EQ(dynamic_cast<ProcMethLC*>(made) != nullptr, !c.expectMs);
        EXPECT_EQ(doc->m_modFlagsCache.GetFlags(made), doc->m_pModFlags);
        EXPECT_EQ(doc->m_pModFlags->m_nKind, 2);
        // The method that did not suit the data is no longer in the cache, though no box asked
        // about it.
        EXPECT_EQ(doc->m_procMethCache.FindProcMethod(CString(c.name).Left(20), GetNULL_IDENT(), true),
                  nullptr);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_P(ProcMethChoiceTest, AnUnprocessedEntryOfAnotherSystemTakesTheMethodOfTheLastFittingCalibration)
{
    RvData* lc1 = EntryOn("LC1", "UV");
    RvData* lc2 = EntryOn("LC2", "UV");
    ProcMeth* first = CacheBeside(Fetch(StoreMethod("First")), PMModFlags::kOpened);
    ProcMeth* last = CacheBeside(Fetch(StoreMethod("Last")), PMModFlags::kOpened);
    ProcMeth* other = CacheBeside(Fetch(StoreMethod("Other system")), PMModFlags::kOpened);
    AddCalibration("LC2", first);
    AddCalibration("LC2", last);
    // Added last but for LC1, so simply taking the final calibration would give the wrong method.
    // Of the two for LC2, the later one wins.
    AddCalibration("LC1", other);
    doc->m_pCurrentEntry = lc2;

    EXPECT_TRUE(doc->SelectProcMethodForEntry(2, lc2, lc1));
    EXPECT_EQ(doc->m_pProcMeth, last);
    EXPECT_TRUE(messages.empty());
}

TEST_P(ProcMethChoiceTest,
       ASampleSetAcquiredWithAnotherMethodSetSwitchesAfterTheSavePromptAndAMissingOneIsToldOnce)
{
    MethSet stored;
    stored.SetName("Set A");
    ASSERT_EQ(stored.Store("admin"), 0);
    doc->m_eLoadedClass = ReviewDoc::kLoadedSampleSets;
    // Makes the document ask about saving before it gives the set up; the IDNO below lets the
    // switch go on.
    doc->m_bMethSetModified = 1;
    RvData* first = EntryOn("LC1", "UV");
    RvData* second = EntryOn("LC1", "UV", "Set A");
    RvData* third = EntryOn("LC1", "UV", "Set Z");
    RvData* fourth = EntryOn("LC1", "UV", "Set Z");
    answers = {IDNO};

    // The second entry was acquired with "Set A", which is not the current set, so it is loaded in
    // the same call.
    doc->SelectProcMethodForEntry(2, second, first);
    EXPECT_EQ(doc->m_pMethSet->GetName(), CString("Set A"));
    EXPECT_EQ(doc->m_bMethSetFollow, 1);
    EXPECT_EQ(messages.size(), 1u); // the save prompt of the modified set

    messages.clear();
    doc->SelectProcMethodForEntry(2, third, second);
    // Starts from second again, so the step to "Set Z" is made twice. Only the first tells that
    // the set is missing, and "Set A" stays current both times.
    doc->SelectProcMethodForEntry(2, fourth, second);
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_ACQ_METHOD_SET_MISSING, "Set Z")});
    EXPECT_EQ(doc->m_pMethSet->GetName(), CString("Set A"));
}

TEST_P(ProcMethChoiceTest, AResultOfAnOlderVersionOfTheCurrentMethodKeepsItWithoutAQuestion)
{
    const quint32 older = StoreMethod("M");
    std::unique_ptr<Method> newer = Method::FetchPoly(older);
    ASSERT_EQ(newer->Store("admin"), 0);
    MakeCurrent(static_cast<ProcMeth*>(newer.release()), PMModFlags::kOpened);
    ProcMeth* current = doc->m_pProcMeth;
    // The older version is cached as well, so the document could switch to exactly the one the
    // result names; the test shows that it does not.
    CacheBeside(Fetch(older), PMModFlags::kOpened);
    RvData* previous = EntryOn("LC1", "UV");
    RvData* entry = EntryOn("LC1", "UV");
    entry->m_pResult->procMethName = "M";
    entry->m_pResult->procMethId = older;
    entry->m_nProcessed = 1;

    // The result carries the older id, but its name is that of the current method, and that is
    // enough to keep the newer version without a box.
    EXPECT_FALSE(doc->SelectProcMethodForEntry(2, entry, previous));
    EXPECT_EQ(doc->m_pProcMeth, current);
    EXPECT_TRUE(messages.empty());
}

} // namespace

// Without these parameters the TEST_P cases above would not run.
KW_MODEL_BACKENDS(ProcMethChoiceTest);

} // namespace reviewtest
