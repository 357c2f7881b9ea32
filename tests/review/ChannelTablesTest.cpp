// The review window's channel tabs: which tables they hold and the tab they open on, the 2D table's
// coupled smoothing cells, Ctrl+D, the shown box of the current channel, deleting a derived channel's last
// line, and a fraction line marking its bounds in both chromatogram graphics.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3D.h>
#include <model/data/FractionDB.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/results/CPeakTableView.h>
#include <review/views/Chan2DTableView.h>
#include <review/views/Chan3DTableView.h>
#include <review/views/ChannelTabWnd.h>
#include <review/views/FractionTableView.h>
#include <tests/base-data/TestDatabase.h>
#include <views/GrChrom.h>

namespace reviewtest {
namespace {

// This column and the next are a coupled pair: the tests check that the width in the second falls
// back to 0 whenever the switch in the first is off.
constexpr int kSmoothing = ReviewDoc::kSmoothingColumn;
constexpr int kSmoothingWidth = ReviewDoc::kSmoothingWidthColumn;

// Fixture that gives each test a logged-on project, made the current context, and hosts the
// channel tabs in a real frame window on the document inherited from ReviewTest. Message boxes
// never wait for a user: a modal hook stores their text in asked and replies with answer. Tests
// fill the document first, then call OpenTabs and fetch one table with Tab.
class ChannelTablesTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // tested here. GoogleTest still calls TearDown afterwards, which is why TearDown must cope
        // with an empty tabsFrame and context.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A static setting, so it has to be in force before the password below is made and LogOn
        // uses it.
        Password::SetHashLimits(Password::HashLimits::Minimum);
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        // The hook captures this and so must be cleared before the fixture dies. It reads answer
        // when a box appears, so a test may change the reply at any time. The cast is unchecked:
        // the code under a test may raise message boxes but no other modal window.
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            asked.push_back(box.GetText());
            box.Answer(answer);
        });
    }
    // Undoes SetUp in reverse dependency order: the windows go while the project and the document
    // still exist, the context goes next, and the base fixture is torn down last.
    void TearDown() override
    {
        AfxSetModalHook({});
        if (CWnd* frame = tabsFrame.get())
            frame->DestroyWindow();
        // Cleared before the reset, or the current context would point at a freed object.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        ReviewTest::TearDown();
    }
    // The channel tabs in a frame of their own on the document, with the project's spectral options.
    ChannelTabWnd* OpenTabs(std::set<int> options = {})
    {
        // Set before the frame is created because the options decide which tabs appear. Every call
        // replaces the whole set, so calling without an argument empties it.
        context->GetProject()->options = std::move(options);
        // A test that opens the tabs in a loop would otherwise leave the previous frame's views
        // attached to the document, still receiving its updates.
        if (CWnd* frame = tabsFrame.get())
            frame->DestroyWindow();
        // As in MFC, the frame builds its first pane from this context: the class names the view
        // to create, and the document is the one it gets attached to.
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(ChannelTabWnd);
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        tabsFrame = CWnd::Guard(frame);
        EXPECT_TRUE(frame->Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0, 0,
                                  &creation));
        // Creating a frame directly does not send the initial update that a document template
        // would, so it is sent here to all descendants, including views nested inside the tabs.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        return dynamic_cast<ChannelTabWnd*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    }
    // Finds a table by its type rather than its index, since indexes shift with the project
    // options. Returns null when no tab holds such a view.
    template <class View> View* Tab(ChannelTabWnd* tabs)
    {
        for (int i = 0; i < tabs->GetTabWnd().GetTabCount(); ++i)
            if (auto* view = dynamic_cast<View*>(tabs->GetTabWnd().GetTabView(i)))
                return view;
        return nullptr;
    }
    // Three stored channels loaded in review, each an entry and a 2D line.
    void LoadThree()
    {
        // Only the ids survive the loop: each stored chromatogram object is freed at once, and
        // LoadReviewData works from the ids. A failing ASSERT in here leaves only this helper, not
        // the test that called it.
        Ids ids;
        for (const char* name : {"UV 1", "UV 2", "UV 3"}) {
            std::unique_ptr<Chrom2D> chrom(StoreChrom(name));
            ids.Add(chrom->id);
        }
        doc->LoadReviewData(3, ids);
        ASSERT_EQ(doc->m_entries.GetSize(), 3);
    }
    // Chooses the lines of these entries, as clicks with Ctrl held do.
    void Choose(Chan2DTableView& table, std::initializer_list<const RvData*> entries)
    {
        table.Table().ClearSelected(false);
        for (const RvData* entry : entries)
            table.Table().SelectRow(nullptr, RowOf(table, entry), true, TableInteractor::kProgramReason);
    }
    // Matches on the chromatogram pointer, so tests need not assume that lines stand in the order
    // of the entries. Gives -1 if no line shows the entry. The cast requires every row of the
    // table to be a FullChrom.
    int RowOf(Chan2DTableView& table, const RvData* entry)
    {
        for (int row = 0; row < table.Table().NumRows(); ++row)
            if (static_cast<FullChrom*>(table.Table().GetRow(row))->m_pChrom == entry->m_pChromDB)
                return row;
        return -1;
    }

    std::unique_ptr<ProjectContext> context;
    CWnd::Guard tabsFrame;
    // Texts of the boxes shown so far, in order; SetUp starts with none, so the size counts the
    // questions of one test.
    std::vector<CString> asked;
    // Reply to every box. A test that needs consent must set IDYES before the action that asks.
    int answer = IDNO;
};

// With option 1 or 5 the 3D table joins as a fourth tab, and the peak table moves from index 1 to
// 2 yet stays the one opened on.
TEST_P(ChannelTablesTest, TheTabsHoldTheTablesAndOpenOnThePeaks)
{
    struct Case
    {
        std::set<int> options;
        int tabs, current;
    };
    for (const Case& c : {Case{{}, 3, 1}, Case{{1}, 4, 2}, Case{{5}, 4, 2}}) {
        SCOPED_TRACE(c.tabs);
        ChannelTabWnd* tabs = OpenTabs(c.options);
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetTabWnd().GetTabCount(), c.tabs);
        EXPECT_EQ(tabs->GetTabWnd().GetCurrentTab(), c.current);
        EXPECT_NE(dynamic_cast<CPeakTableView*>(tabs->GetTabWnd().GetCurrentView()), nullptr);
        // Comparing two booleans checks both directions: the 3D table must be there with four tabs
        // and absent with three.
        EXPECT_EQ(Tab<Chan3DTableView>(tabs) != nullptr, c.tabs == 4);
        EXPECT_NE(Tab<Chan2DTableView>(tabs), nullptr);
        EXPECT_NE(Tab<FractionTableView>(tabs), nullptr);
    }
}

TEST_P(ChannelTablesTest, SmoothingSwitchAndWidthGoTogetherAndTheCurrentChannelStaysShown)
{
    LoadThree();
    Chan2DTableView* table = Tab<Chan2DTableView>(OpenTabs());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Table().NumRows(), 3);
    RvData* current = doc->m_pCurrentEntry;
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(table->Table().GetSelectedRows(), std::vector<int>{RowOf(*table, current)});

    EXPECT_FALSE(table->OkToEditCell(Chan2DTableView::kShownField, RowOf(*table, current)))
        << "the current channel always shows";
    // Any entry but the current one will do: entry 1 if entry 0 is current, otherwise entry 0.
    RvData* other = doc->m_entries[0] == current ? doc->m_entries[1] : doc->m_entries[0];
    const int row = RowOf(*table, other);
    EXPECT_TRUE(table->OkToEditCell(Chan2DTableView::kShownField, row));

    ChromDB* chrom = other->m_pChromDB;
    // A deliberately inconsistent pair: width 9 with smoothing off. OkToEditCell must do more than
    // refuse the width cell; it also resets the stored width to 0.
    chrom->smoothKind = 0;
    chrom->smoothWidth = 9;
    EXPECT_FALSE(table->OkToEditCell(kSmoothingWidth, row)) << "no width without the switch";
    EXPECT_EQ(chrom->smoothWidth, 0);

    // The width is set to 9 again because the check above has just zeroed it; otherwise the
    // expected 0 would prove nothing.
    chrom->smoothKind = 1;
    chrom->smoothWidth = 9;
    ASSERT_TRUE(table->Table().SetValue(row, kSmoothing, "No"));
    // The coupling is checked after this call, not after SetValue alone. The question it raises is
    // answered with the default IDNO, and the width must be 0 all the same.
    table->CellChangedUpdate(kSmoothing, row);
    EXPECT_EQ(chrom->smoothWidth, 0) << "switching smoothing off resets its width";
    EXPECT_EQ(asked.size(), 1u) << "smoothing and offset both off is asked about";

    table->Table().SetValue(row, Chan2DTableView::kShownField, "No");
    table->CellChangedUpdate(Chan2DTableView::kShownField, row);
    EXPECT_FALSE(other->m_pGraphic->IsVisible());
    EXPECT_TRUE(other->m_pGraphic2 == nullptr || !other->m_pGraphic2->IsVisible());
}

// Row 0 alone is selected and its editor is still open with 0.25 typed in. FillDown has to take
// that pending text, store it in row 0 and carry it to rows 1 and 2 although they are not
// selected.
TEST_P(ChannelTablesTest, CtrlDFillsTheValueDownItsColumn)
{
    LoadThree();
    Chan2DTableView* table = Tab<Chan2DTableView>(OpenTabs());
    ASSERT_NE(table, nullptr);
    table->Table().ClearSelected(false);
    table->Table().SelectRow(nullptr, 0, true, TableInteractor::kProgramReason);
    ASSERT_TRUE(table->Table().EditCell(0, ReviewDoc::kOffsetColumn));
    table->Table().GetEditor()->SetText("0.25");
    table->FillDown();
    for (int row = 0; row < 3; ++row) {
        const auto* line = static_cast<FullChrom*>(table->Table().GetRow(row));
        EXPECT_DOUBLE_EQ(line->m_pChrom->timeOffset, 0.25) << row;
    }
}

// A derived channel leaves the method set only if no remaining entry uses it and chromatograms,
// not results, are loaded. Each case breaks at most one of these conditions; the line itself goes
// in all three.
TEST_P(ChannelTablesTest, DeletingADerivedChannelsLastLineTakesItFromTheMethodSet)
{
    struct Case
    {
        const char* what;
        bool sharedWithAnother;
        short loaded;
        bool removed;
    };
    const Case cases[] = {
        {"its only line", false, ReviewDoc::kLoadedChroms, true},
        {"another line still uses it", true, ReviewDoc::kLoadedChroms, false},
        {"results are reviewed", false, ReviewDoc::kLoadedResults, false},
    };
    answer = IDYES; // each case's channels replace the previous case's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadThree();
        Chan2DTableView* table = Tab<Chan2DTableView>(OpenTabs());
        ASSERT_NE(table, nullptr);
        ASSERT_NE(doc->m_pMethSet, nullptr);
        auto derived = std::make_unique<Chan2DDerived>();
        derived->name = "Ratio";
        // The raw pointer is taken before the move, which empties derived and hands ownership to
        // the method set.
        Chan2DDerived* channel = derived.get();
        doc->m_pMethSet->derivedChannels.emplace_back(std::move(derived));
        doc->m_entries[2]->m_pDerivedChan = channel;
        if (c.sharedWithAnother)
            doc->m_entries[1]->m_pDerivedChan = channel;
        // Overrides the class left by loading, just before the deletion whose outcome depends on
        // it.
        doc->m_eLoadedClass = c.loaded;
        // Drops the hints caused by loading and opening the tabs, so that the count below covers
        // the deletion alone.
        recorder->seen.clear();

        Choose(*table, {doc->m_entries[2]});
        table->DeleteSelectedLines();
        EXPECT_EQ(doc->m_entries.GetSize(), 2);
        EXPECT_EQ(table->Table().NumRows(), 2);
        EXPECT_EQ(doc->m_pMethSet->derivedChannels.Holds(channel), !c.removed);
        EXPECT_EQ(recorder->HintsAmong({0xEE0100CD}).size(), c.removed ? 1u : 0u);
        EXPECT_NE(doc->m_pCurrentEntry, nullptr);
        // Entries refer to the channel without owning it, and in the shared case entry 1 still
        // does. The links are cut before the next round replaces the entries.
        for (int i = 0; i < doc->m_entries.GetSize(); ++i)
            doc->m_entries[i]->m_pDerivedChan = nullptr;
    }
}

// Deletion must keep the entries, the 2D rows, the table lines and the loaded ids in step, or
// change none of them if a view refuses.
TEST_P(ChannelTablesTest, DeletedLinesTakeTheirEntriesAndLoadedIdsAlong)
{
    struct Case
    {
        const char* what;
        std::vector<int> chosen; // of the three loaded entries
        bool refused;
        int left;
    };
    const Case cases[] = {
        {"one line", {1}, false, 2},
        {"two lines at once", {0, 2}, false, 1},
        {"every line", {0, 1, 2}, false, 0},
        {"a view keeps the current channel", {1}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left two, one or no entries, so each starts from an emptied
        // review.
        doc->ClearReview(true);
        LoadThree();
        Chan2DTableView* table = Tab<Chan2DTableView>(OpenTabs());
        ASSERT_NE(table, nullptr);
        // Ids are noted before the deletion, since the entries they come from are gone afterwards.
        std::vector<quint32> chosenIds;
        table->Table().ClearSelected(false);
        for (int index : c.chosen) {
            chosenIds.push_back(doc->m_entries[index]->m_pChromDB->id);
            table->Table().SelectRow(nullptr, RowOf(*table, doc->m_entries[index]), true,
                                     TableInteractor::kProgramReason);
        }
        const Ids loadedBefore = doc->m_loadedIds;
        // Refusal is switched on only around the deletion; loading and opening the tabs must not
        // meet it.
        recorder->refuse = c.refused;
        recorder->seen.clear();
        table->DeleteSelectedLines();
        recorder->refuse = false;

        EXPECT_EQ(doc->m_entries.GetSize(), c.left);
        EXPECT_EQ(table->Table().NumRows(), c.left);
        EXPECT_EQ(doc->m_rows2D.GetSize(), c.left);
        for (quint32 id : chosenIds)
            EXPECT_EQ(doc->m_loadedIds.Find(id) >= 0, c.refused) << "a deleted channel is no longer loaded";
        if (c.refused) {
            EXPECT_EQ(doc->m_loadedIds, loadedBefore);
            continue;
        }
        // Deleting every line must leave no current entry; as long as one line is left, there must
        // be one, and its line is the only one selected.
        EXPECT_EQ(doc->m_pCurrentEntry != nullptr, c.left > 0);
        EXPECT_FALSE(recorder->HintsAmong({reviewhint::kCurrentEntry.code}).empty());
        if (c.left > 0)
            EXPECT_EQ(table->Table().GetSelectedRows(),
                      std::vector<int>{RowOf(*table, doc->m_pCurrentEntry)});
    }
}

// Only main results are listed as loaded, so deleting the line of family[1] has to lead back to
// the id of family[0] and remove that from both id lists.
TEST_P(ChannelTablesTest, AFamilysLinesGoTogetherAndItsResultIsNoLongerLoaded)
{
    const std::vector<RvData*> family = Announce(StoreFamily());
    RvData* other = AnnouncePlain("Other");
    // Copied now because the family's entries no longer exist once the line is deleted.
    const quint32 mainId = family[0]->m_pResult->id;
    doc->m_eLoadedClass = ReviewDoc::kLoadedResults;
    doc->m_loadedIds = Ids{mainId, other->m_pResult->id};
    doc->m_loadedResultIds = doc->m_loadedIds;
    Chan2DTableView* table = Tab<Chan2DTableView>(OpenTabs());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Table().NumRows(), int(family.size()) + 1);

    // A sub-result's line takes its main result's whole family.
    Choose(*table, {family[1]});
    table->DeleteSelectedLines();
    ASSERT_EQ(doc->m_entries.GetSize(), 1);
    EXPECT_EQ(doc->m_entries[0], other);
    EXPECT_EQ(table->Table().NumRows(), 1);
    EXPECT_EQ(doc->m_loadedIds, Ids{other->m_pResult->id});
    EXPECT_EQ(doc->m_loadedResultIds, Ids{other->m_pResult->id});
    EXPECT_EQ(doc->m_pCurrentEntry, other);
}

TEST_P(ChannelTablesTest, ADeleted3DLineTakesItsDataAndItsChannelsOut)
{
    // Two PDA data sets, a channel computed from the first, and a channel of a plain detector.
    auto* pda = new Chrom3D;
    // The ids are set by hand on objects built in memory; they need only differ, as the loaded ids
    // are checked by them.
    pda->id = 4242;
    auto* other = new Chrom3D;
    other->id = 4343;
    doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, pda, true));
    doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, other, true));
    RvData* plain = AnnouncePlain("UV");
    DerivedEntry(pda, "PDA 254");
    doc->m_eLoadedClass = ReviewDoc::kLoadedChroms;
    doc->m_loadedIds = Ids{pda->id, other->id};
    // 3D data has no entry of its own in m_entries, so the document's spare entry is filled to
    // stand for it as the current one. That makes row 0 the selected line when the tabs open.
    doc->m_pCurrentEntry = doc->FillSpareEntry(pda, nullptr, nullptr);

    // Without this option there is no 3D tab and Tab would return null.
    Chan3DTableView* table = Tab<Chan3DTableView>(OpenTabs({1}));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Table().NumRows(), 2);
    ASSERT_EQ(table->Table().GetSelectedRows(), std::vector<int>{0});

    recorder->refuse = true;
    table->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    recorder->refuse = false;
    EXPECT_EQ(doc->m_rows3D.GetSize(), 2) << "a view that keeps its edits keeps the data too";
    EXPECT_EQ(doc->m_entries.GetSize(), 2);

    // The refused attempt left row 0 selected, so the same key now deletes the same data. Its
    // computed channel goes too, while the plain detector's channel stays.
    table->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    ASSERT_EQ(doc->m_rows3D.GetSize(), 1);
    EXPECT_EQ(doc->m_rows3D[0]->m_pChrom, other);
    EXPECT_EQ(table->Table().NumRows(), 1);
    ASSERT_EQ(doc->m_entries.GetSize(), 1) << "the channel computed from the data went with it";
    EXPECT_EQ(doc->m_entries[0], plain);
    EXPECT_EQ(doc->m_loadedIds, Ids{other->id});
    EXPECT_EQ(doc->m_pCurrentEntry, &doc->m_spareEntry) << "the first data left becomes current";
    EXPECT_EQ(doc->m_spareEntry.m_pChrom, other);
    EXPECT_EQ(table->Table().GetSelectedRows(), std::vector<int>{0});
}

TEST_P(ChannelTablesTest, TheSmoothingWidthsFollowTheKindOfMethod)
{
    LoadThree();
    Chan2DTableView* table = Tab<Chan2DTableView>(OpenTabs());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(doc->m_pProcMeth, nullptr);
    // The loop changes the document's own method, so its type is put back before a width is
    // chosen.
    const int saved = doc->m_pProcMeth->processingType;
    std::map<int, std::vector<CString>> offered;
    for (int type : {1, int(ProcMeth::kPdaType), int(ProcMeth::kMsType)}) {
        doc->m_pProcMeth->processingType = type;
        table->LoadOwnerCombo(kSmoothingWidth, 0, offered[type]);
        ASSERT_FALSE(offered[type].empty());
        EXPECT_EQ(offered[type].front(), "0") << "no smoothing is always offered";
    }
    doc->m_pProcMeth->processingType = saved;
    EXPECT_EQ(offered[1], offered[ProcMeth::kPdaType]);
    EXPECT_NE(offered[1], offered[ProcMeth::kMsType]) << "mass spectra smooth over scans";

    // A width chosen from the list is the chromatogram's width.
    RvData* current = doc->m_pCurrentEntry;
    const int row = RowOf(*table, current);
    // The switch must be on first, because a width without smoothing is reset to 0.
    current->m_pChromDB->smoothKind = 1;
    // Index 2 is used because the list starts with 0, which could not be told from an unset width.
    // The list must therefore offer at least three widths.
    ASSERT_TRUE(table->Table().SetValue(row, kSmoothingWidth, offered[1][2]));
    EXPECT_EQ(current->m_pChromDB->smoothWidth, std::atoi(offered[1][2]));
}

// Selection and mark work both ways: selecting a line marks its range in the graphics, and
// returning to the entry selects the line whose range is marked.
TEST_P(ChannelTablesTest, AFractionLineMarksItsBoundsInBothChromatograms)
{
    LoadThree();
    RvData* current = doc->m_pCurrentEntry;
    ASSERT_TRUE(current != nullptr && current->m_pChromDB != nullptr);
    // The two ranges do not overlap, so a mark of 60 to 90 can only come from the second line.
    std::vector<FractionDB> fractions(2);
    fractions[0].name = "A1";
    fractions[0].firstIndex = 10;
    fractions[0].lastIndex = 40;
    fractions[1].name = "A2";
    fractions[1].firstIndex = 60;
    fractions[1].lastIndex = 90;
    for (FractionDB& f : fractions)
        f.chromId = current->m_pChromDB->id;
    ASSERT_EQ(FractionDB::StoreOfInjection(current->m_pChromDB->injId, fractions), 0);

    FractionTableView* table = Tab<FractionTableView>(OpenTabs());
    ASSERT_NE(table, nullptr);
    // A null sender means no view is left out of the update, so the fraction table receives it as
    // well.
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    ASSERT_EQ(table->Table().NumRows(), 2);
    table->Table().ClearSelected(false);
    table->Table().SelectRow(nullptr, 1, true);
    // Either graphic may be missing and is then skipped; the pair holds firstIndex and lastIndex
    // of the selected fraction.
    for (const GrChrom* graphic : {current->m_pGraphic, current->m_pGraphic2})
        if (graphic != nullptr)
            EXPECT_EQ(graphic->markedFraction, (std::pair{60, 90}));

    // Back on this entry, the table selects the marked fraction again.
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    EXPECT_EQ(table->Table().GetSelectedRows(), std::vector<int>{1});
}

// TEST_P bodies run only once their suite is instantiated, which this macro does for the whole
// fixture.
KW_MODEL_BACKENDS(ChannelTablesTest);

} // namespace
} // namespace reviewtest
