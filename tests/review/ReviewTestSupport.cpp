/*
 * Gives the review tests a document with two views attached, a chromatogram view and a recorder,
 * over a database that holds one stored sample set. SetUp has to run first, because the storing
 * helpers put that set's id on the injections, chromatograms and results they write. The
 * announcing helpers then store a result, release it into a kResultFetched hint and look up the
 * entry that came of it in the document's entry list. Commands go straight to the document's
 * OnCmdMsg, without a menu. TearDown undoes all this in an order that lets no object go while
 * another still points to it.
 */
#include "ReviewTestSupport.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <review/ReviewHints.h>

namespace reviewtest {

// The first Read that answers non-null decides how the payload is recorded. The plain int payload
// comes last because it is told by the object's class alone, not by the hint code. A hint that
// fits no branch is still recorded, with 0 and a null address.
void HintRecorder::OnUpdate(CView*, uint32_t lHint, CObject* pHint)
{
    Seen s{lHint, pHint, 0, nullptr};
    if (auto* peak = reviewhint::kSelectedPeak.Read(lHint, pHint)) {
        s.address = peak->value;
        // -99 marks a null pointer, which keeps it apart from a pointed-to 0 and from the 0 of
        // hints that carry no int.
        s.intValue = peak->value != nullptr ? *peak->value : -99;
    } else if (auto* entry = reviewhint::kCurrentEntry.Read(lHint, pHint)) {
        s.address = entry->value;
    } else if (auto* changed = reviewhint::kEntryChanged.Read(lHint, pHint)) {
        s.address = changed->value;
    } else if (auto* leaving = reviewhint::kEntryLeaving.Read(lHint, pHint)) {
        s.address = leaving->value;
    } else if (auto* query = DYNAMIC_DOWNCAST(CHintPayload<int>, pHint)) {
        s.intValue = query->value;
        // The value was copied into the record before this, so a refused query is still seen with
        // the int it arrived with.
        if (refuse)
            query->value = 0;
    }
    seen.push_back(s);
}

std::vector<uint32_t> HintRecorder::Hints() const
{
    std::vector<uint32_t> out;
    for (const Seen& s : seen)
        out.push_back(s.hint);
    return out;
}

// Repeats are kept and the order is that of recording, not that of `codes`, so comparing vectors
// checks both order and count.
std::vector<uint32_t> HintRecorder::HintsAmong(std::initializer_list<uint32_t> codes) const
{
    std::vector<uint32_t> out;
    for (const Seen& s : seen)
        if (std::find(codes.begin(), codes.end(), s.hint) != codes.end())
            out.push_back(s.hint);
    return out;
}

void ReviewTest::SetUp()
{
    ModelDbTest::SetUp();
    // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to be
    // looked for here before the database is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    doc = std::make_unique<ReviewDoc>();
    // The unique_ptr owns the document, so it must not delete itself when TearDown takes away its
    // last view.
    doc->m_bAutoDelete = FALSE;
    doc->OnLogOn();
    chromView = std::make_unique<CChromView>();
    recorder = std::make_unique<HintRecorder>();
    doc->AddView(chromView.get());
    doc->AddView(recorder.get());
    SampleSetDB set;
    set.name = "Review";
    ASSERT_EQ(set.Store(), 0);
    m_setId = set.id;
}

// The pointers are tested because SetUp may have returned before making the document, and only
// some tests dock a navigator.
void ReviewTest::TearDown()
{
    if (doc && navigator)
        doc->SetNavigatorBar(nullptr);
    if (CWnd* frame = navigatorFrame.get())
        frame->DestroyWindow();
    navigator.reset();
    if (doc) {
        // The contents go while both views are still attached; the views are detached next, so the
        // document does not end with pointers to them in its list.
        doc->DeleteContents();
        doc->RemoveView(recorder.get());
        doc->RemoveView(chromView.get());
        doc.reset();
    }
    ModelDbTest::TearDown();
}

// The caller takes over the raw pointer. Each call stores a new injection, so m_injId names only
// the latest one. The data are a flat line: 200 samples at 0.01, which makes 2 minutes.
Chrom2D* ReviewTest::StoreChrom(const CString& channel, bool temporary)
{
    InjectionDB injection;
    injection.sampleSetId = m_setId;
    EXPECT_EQ(injection.Store(), 0);
    m_injId = injection.id;
    auto* chrom = new Chrom2D;
    chrom->injId = injection.id;
    chrom->sampleSetId = m_setId;
    chrom->channel = channel;
    chrom->sampleInterval = 0.01;
    chrom->temporary = temporary;
    chrom->values.assign(200, 1.0);
    EXPECT_EQ(chrom->Store(), 0);
    return chrom;
}

std::unique_ptr<Chrom2D> ReviewTest::StoreThreePeakChrom(const CString& units, double unitScale)
{
    InjectionDB injection;
    injection.sampleSetId = m_setId;
    EXPECT_EQ(injection.Store(), 0);
    auto chrom = std::make_unique<Chrom2D>();
    chrom->injId = injection.id;
    chrom->sampleSetId = m_setId;
    chrom->channel = "UV1";
    chrom->units = units;
    chrom->unitScale = unitScale;
    chrom->sampleInterval = 0.005;
    // 800 samples at 0.005 cover 4 minutes. Sample 200 falls on the first centre and gets 1 + 100
    // = 101; the width of 0.03 is 6 samples, so the peaks are well apart and the signal returns to
    // 1 between them.
    for (int i = 0; i < 800; ++i) {
        double v = 1.0;
        for (double centre : {1.0, 2.0, 3.0})
            v += 100.0 * std::exp(-0.5 * std::pow((i * 0.005 - centre) / 0.03, 2));
        chrom->values.push_back(v);
    }
    EXPECT_EQ(chrom->Store(), 0);
    return chrom;
}

RvData* ReviewTest::AnnounceCurrent(const Chrom2D& chrom, const Peaks& peaks)
{
    auto result = std::make_unique<Result>();
    result->chromId = chrom.id;
    result->injId = chrom.injId;
    result->sampleSetId = m_setId;
    result->channel = chrom.channel;
    result->peaks = peaks;
    EXPECT_EQ(result->Store(), 0);
    Result* owner = result.release();
    doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, owner);
    RvData* entry = doc->m_entries.EntryOf(owner);
    // Set directly and only after the hint, since the entry does not exist before the hint is
    // handled.
    doc->m_pCurrentEntry = entry;
    return entry;
}

namespace {

// Copies the ids from `chrom`, which must therefore be stored already, and leaves storing the
// result to the caller. The second peak has twice the area of the first: 10 gives 10 and 20.
template <class R> std::unique_ptr<R> resultOn(const ChromDB& chrom, double area)
{
    auto r = std::make_unique<R>();
    r->chromId = chrom.id;
    r->injId = chrom.injId;
    r->sampleSetId = chrom.sampleSetId;
    r->channel = chrom.channel;
    Peak p;
    p.number = 1;
    p.area = area;
    Peak q = p;
    q.number = 2;
    q.area = area * 2;
    r->peaks = {p, q};
    return r;
}

} // namespace

std::unique_ptr<Result> ReviewTest::StoreFamily()
{
    std::unique_ptr<Chrom2D> a(StoreChrom("RI")), b(StoreChrom("UV")), c(StoreChrom("DP")),
        d(StoreChrom("LS"));
    return StoreFamilyOn(*a, *b, *c, *d);
}

std::unique_ptr<Result> ReviewTest::StoreFamilyOn(const ChromDB& main, const ChromDB& sub1,
                                                  const ChromDB& sub2, const ChromDB& ls)
{
    // The differing areas tell the members apart after the fetch: first peaks of 100, 10, 20 and
    // 30, second peaks of 200, 20, 40 and 60. The one Store on the main result has to write the
    // whole family.
    auto family = resultOn<Result>(main, 100.0);
    family->subResults.Add(resultOn<ResultSub>(sub1, 10.0).release());
    family->subResults.Add(resultOn<ResultSub>(sub2, 20.0).release());
    family->SetLsResult(resultOn<ResultLS>(ls, 30.0));
    EXPECT_EQ(family->Store(), 0);
    return Result::FetchPoly(family->id);
}

std::vector<RvData*> ReviewTest::Announce(std::unique_ptr<Result> main)
{
    Result* owner = main.release();
    doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, owner);
    Results related;
    // The members are gathered before any is announced, and the same list gives the entries
    // afterwards. For a StoreFamily result, index 0 is the main result, 1 and 2 the ResultSub
    // members and 3 the ResultLS.
    std::vector<Result*> members(owner->subResults.begin(), owner->subResults.end());
    if (owner->GetLsResult() != nullptr)
        members.push_back(owner->GetLsResult());
    for (Result* member : members)
        doc->UpdateAllViews(nullptr, reviewhint::kSubResult, member);
    std::vector<RvData*> entries{doc->m_entries.EntryOf(owner)};
    for (Result* member : members)
        entries.push_back(doc->m_entries.EntryOf(member));
    return entries;
}

// Unlike AnnounceCurrent, this does not set the current entry. The peak areas are 5 and 10.
RvData* ReviewTest::AnnouncePlain(const CString& channel)
{
    std::unique_ptr<Chrom2D> chrom(StoreChrom(channel));
    auto result = resultOn<Result>(*chrom, 5.0);
    EXPECT_EQ(result->Store(), 0);
    Result* owner = result.release();
    doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, owner);
    return doc->m_entries.EntryOf(owner);
}

RvData* ReviewTest::DerivedEntry(Chrom3D* source, const CString& channel)
{
    RvData* entry = AnnouncePlain(channel);
    int row = -1;
    // The row is found by the chromatogram the entry still shows, so this must come before the
    // pointers are exchanged.
    EXPECT_TRUE(doc->m_rows2D.FindChrom(entry->m_pChromDB, &row));
    auto* derived = new Chrom2DDerived; // removing the entry deletes it with its row
    derived->id = source->id;
    derived->channel = channel;
    derived->SetChromL3D(source);
    entry->m_pResult->RegisterChrom2D(derived);
    delete entry->m_pChrom;
    // The source stays the caller's. With the flag cleared the entry does not count it as its own
    // to delete.
    entry->m_bOwnsChrom = 0;
    entry->m_pChrom = source;
    entry->m_pChromDB = derived;
    doc->m_rows2D[row]->m_pChrom = derived;
    return entry;
}

bool ReviewTest::Enabled(UINT id)
{
    CTestCmdUI ui;
    ui.m_nID = id;
    doc->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui.m_bEnabled != FALSE;
}

void ReviewTest::DockNavigator()
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Review", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    navigatorFrame = CWnd::Guard(frame);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    navigator = std::make_unique<TreeDBar>();
    ASSERT_TRUE(navigator->CreateFor(frame, doc.get()));
    frame->DockControlBar(navigator.get(), AFX_IDW_DOCKBAR_LEFT);
    doc->SetNavigatorBar(navigator.get());
}

quint32 ReviewTest::CurrentInjection() const
{
    return doc->m_pCurrentEntry != nullptr && doc->m_pCurrentEntry->m_pChromDB != nullptr
               ? doc->m_pCurrentEntry->m_pChromDB->injId
               : GetNULL_IDENT();
}

// Does not ask Enabled first, so a test can also check that a disabled command has no effect.
void ReviewTest::Run(UINT id)
{
    doc->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

} // namespace reviewtest
