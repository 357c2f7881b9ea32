// The navigator's tree as its queries give it: a sample set's vials make sample nodes in acquisition order
// (a vial whose injections were not acquired one after the other shows more than once), derived channels
// stay out, an injection list puts the type-7 channel first; clicking a channel chooses its injection, Up
// and Down step between injections and are consumed at either end, and a person's work on an injection
// survives stepping away and back.
#include "ReviewTestSupport.h"

#include <base/data/SqlCursor.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/ControlNotify.h>
#include <model/data/InjectionDB.h>
#include <model/data/ResultSet.h>
#include <model/data/VialDB.h>
#include <resources/review_ids.h>
#include <resources/reviewdoc_ids.h>

namespace reviewtest {
namespace {

// Stores vials, injections and channels, lets the document load them and reads the navigator's
// tree back. The storing helpers return the new ids, and m_setId ties all rows to one sample set,
// so a test stores its rows first and then calls LoadReviewData; rows added later need
// RefreshSampleSet. User input enters where the tree control would send it: Key hands a key
// message to the navigator, and Changing asks whether the selection may move. The recorder
// collects the hints sent to the views and can play a view that refuses a step.
class NavigatorTreeTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // The navigator is docked only when the base class got through its own setup; a skip or
        // fatal failure there does not stop this function by itself.
        if (IsSkipped() || HasFatalFailure())
            return;
        DockNavigator();
    }

    quint32 Vial(const char* sample, const char* position, int type)
    {
        VialDB vial;
        vial.sampleSetId = m_setId;
        vial.sampleName = sample;
        vial.position = position;
        vial.sampleType = type;
        // EXPECT is used in these helpers because ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_EQ(vial.Store(), 0);
        return vial.id;
    }
    // An injection of the vial with one channel per (name, data type).
    quint32 Injection(quint32 vial, int number, std::initializer_list<std::pair<const char*, int>> channels)
    {
        InjectionDB injection;
        injection.sampleSetId = m_setId;
        injection.vialId = vial;
        injection.number = number;
        EXPECT_EQ(injection.Store(), 0);
        for (const auto& [name, type] : channels)
            Channel(injection.id, name, type);
        return injection.id;
    }
    // Stores the channel first, since the update below finds the row by the id that Store gives
    // it, and commits before returning so that the change is in place when the document loads. A
    // null origin, the default, makes an ordinary channel; any test of derived channels passes
    // one.
    quint32 Channel(quint32 injection, const char* name, int type, quint32 origin = GetNULL_IDENT())
    {
        Chrom2D chrom;
        chrom.injId = injection;
        chrom.sampleSetId = m_setId;
        chrom.channel = name;
        chrom.origChanId = origin;
        chrom.sampleInterval = 0.01;
        chrom.values.assign(100, 1.0);
        EXPECT_EQ(chrom.Store(), 0);
        // A 2D chromatogram is stored as such; other kinds of channel are what acquisition writes.
        SqlCursor cursor;
        EXPECT_EQ(cursor.Execute(QStringLiteral("UPDATE CHROMATOGRAM SET DATATYPE = :type WHERE ID = :id"),
                                 {{"type", type}, {"id", qlonglong(chrom.id)}}),
                  0);
        EXPECT_EQ(SqlCommit(), 0);
        return chrom.id;
    }
    // The tree as indented texts, each node two spaces deeper than its parent.
    std::vector<CString> Tree() const
    {
        std::vector<CString> lines;
        const CTreeCtrl* tree = navigator->GetTree();
        // A std::function, because the lambda has to call itself. Siblings are taken in a loop and
        // children by recursion, so the lines come out from top to bottom as the tree shows them;
        // an injection at depth 2 gets four spaces.
        std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
            for (; item != nullptr; item = tree->GetNextSiblingItem(item)) {
                lines.push_back(CString(QString(depth * 2, ' ')) + tree->GetItemText(item));
                walk(tree->GetChildItem(item), depth + 1);
            }
        };
        walk(tree->GetRootItem(), 0);
        return lines;
    }
    // Holds the injection's id only while an injection node is selected, which is the state the
    // navigator keeps.
    quint32 SelectedInjection() const
    {
        const CTreeCtrl* tree = navigator->GetTree();
        return quint32(tree->GetItemData(tree->GetSelectedItem()));
    }
    // A key as the tree receives it: true when the navigator consumed it.
    bool Key(UINT vk)
    {
        MSG msg{};
        msg.hwnd = navigator->GetTree()->m_hWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = vk;
        // Only the navigator sees the message. A key it does not consume is not passed on to the
        // tree, so a false result moves nothing.
        return navigator->PreTranslateMessage(&msg) != 0;
    }
    // The tree asks its parent before the selection moves to `item` with this input.
    LRESULT Changing(HTREEITEM item, UINT action)
    {
        CTreeCtrl* tree = navigator->GetTree();
        NMTREEVIEW change{};
        change.hdr.hwndFrom = tree->m_hWnd;
        change.hdr.idFrom = UINT_PTR(tree->GetDlgCtrlID());
        change.hdr.code = TVN_SELCHANGING;
        change.action = action;
        change.itemOld.hItem = tree->GetSelectedItem();
        change.itemNew.hItem = item;
        // A non-zero answer refuses the change. This only asks the question: the helper does not
        // move the selection when the answer is zero.
        return navigator->SendMessage(WM_NOTIFY, WPARAM(change.hdr.idFrom), LPARAM(&change));
    }
};

TEST_P(NavigatorTreeTest, ASampleSetListsItsSamplesInAcquisitionOrderWithoutDerivedChannels)
{
    const quint32 a = Vial("Blank", "1", 1), b = Vial("Standard", "2", 2), bare = Vial("Wash", "3", 0);
    // The order of these calls is the acquisition order. Injection 1 of Standard falls between the
    // two of Blank, which is why Blank gets two nodes.
    const quint32 first = Injection(a, 1, {{"PDA", 7}, {"UV", 2}});
    Injection(b, 1, {{"UV", 2}});
    Injection(a, 2, {{"UV", 2}});
    Injection(bare, 1, {{"RI", 2}});
    const quint32 derived = Channel(first, "UV smoothed", 2, /*origin*/ first);
    Ids ids{m_setId};
    doc->LoadReviewData(18, ids);

    // PDA was stored before UV in the first injection but is listed after it. The Wash vial, of
    // type 0, gets no node of its own: its injection with the RI channel stands under the second
    // Blank.
    const std::vector<CString> expected = {
        "Sample Set Review", "  Blank (vial 1)",    "    Injection 1", "      UV",
        "      PDA",         "  Standard (vial 2)", "    Injection 1", "      UV",
        "  Blank (vial 1)",  "    Injection 2",     "      UV",        "    Injection 1",
        "      RI",
    };
    EXPECT_EQ(Tree(), expected) << "a vial of another sample type joins the sample above it";
    // Counts the listed channels, not the tree nodes: UV and PDA, then UV, UV and RI.
    EXPECT_EQ(navigator->GetRowCount(), 5);
    EXPECT_EQ(SelectedInjection(), first) << "the fill chooses the first injection";
    EXPECT_EQ(navigator->GetNotify().objectIds.size(), 2u);
    // One set id for each of the two channels in objectIds, so the same id appears twice.
    EXPECT_EQ(navigator->GetNotify().setIds, (Ids{m_setId, m_setId}));
    EXPECT_LT(navigator->GetNotify().objectIds.Find(derived), 0) << "a stored derived channel is not listed";
}

TEST_P(NavigatorTreeTest, AnInjectionListPutsTheType7ChannelFirst)
{
    const quint32 vial = Vial("Sample", "5", 1);
    // The type-7 channel is stored second in both injections, so finding it first cannot come from
    // the storing order.
    const quint32 one = Injection(vial, 1, {{"UV", 2}, {"PDA", 7}});
    const quint32 two = Injection(vial, 2, {{"RI", 2}, {"PDA", 7}});
    Ids ids{one, two};
    // These ids are injections and go with 20; the tests that load a whole sample set pass its id
    // with 18.
    doc->LoadReviewData(20, ids);
    const std::vector<CString> expected = {"Injections", "  Sample (vial 5)", "    Injection 1", "      PDA",
                                           "      UV",   "    Injection 2",   "      PDA",       "      RI"};
    EXPECT_EQ(Tree(), expected);
}

TEST_P(NavigatorTreeTest, UpAndDownStepBetweenInjectionsAndAreConsumedAtEitherEnd)
{
    // Two vials with one injection each, so that a step has to cross from one sample node to the
    // next.
    const quint32 a = Vial("A", "1", 1), b = Vial("B", "2", 1);
    const quint32 one = Injection(a, 1, {{"UV", 2}});
    const quint32 two = Injection(b, 1, {{"UV", 2}});
    Ids ids{m_setId};
    doc->LoadReviewData(18, ids);
    ASSERT_EQ(SelectedInjection(), one);

    EXPECT_TRUE(Key(VK_UP)) << "at the first injection Up is consumed";
    EXPECT_EQ(SelectedInjection(), one);
    EXPECT_TRUE(Key(VK_DOWN)) << "Down moves to the next sample's injection";
    EXPECT_EQ(SelectedInjection(), two);
    EXPECT_TRUE(navigator->IsAtLastInjection());
    EXPECT_TRUE(Key(VK_DOWN)) << "at the last injection Down is consumed";
    EXPECT_EQ(SelectedInjection(), two);
    EXPECT_FALSE(Enabled(ID_NEXT_INJECTION));
    EXPECT_FALSE(Key(VK_RIGHT)) << "other keys are the tree's";

    // Up from the last injection would normally move to the first one. The selection staying put
    // shows that the key was swallowed and not acted on.
    doc->m_bBusy = 1;
    EXPECT_TRUE(Key(VK_UP)) << "while the review is busy the bar takes no keys";
    EXPECT_EQ(SelectedInjection(), two);
    doc->m_bBusy = 0;
}

TEST_P(NavigatorTreeTest, AChannelIsNeverChosenItselfItsInjectionIs)
{
    const quint32 vial = Vial("A", "1", 1);
    const quint32 one = Injection(vial, 1, {{"UV", 2}});
    const quint32 two = Injection(vial, 2, {{"UV", 2}});
    Ids ids{m_setId};
    doc->LoadReviewData(18, ids);
    CTreeCtrl* tree = navigator->GetTree();
    // Loading selects the first injection, so the other nodes can be reached from the selected
    // one. The handles are reused in every case below, which only changes the selection and does
    // not refill the tree.
    const HTREEITEM oneNode = tree->GetSelectedItem();
    const HTREEITEM twoNode = tree->GetNextSiblingItem(oneNode);
    const HTREEITEM twoChannel = tree->GetChildItem(twoNode);
    const HTREEITEM oneChannel = tree->GetChildItem(oneNode);

    struct Case
    {
        const char* what;
        HTREEITEM channel;
        UINT action;
        quint32 chosen;
    };
    // In the second case the channel is the first child of the selected injection, the node a tree
    // control reaches with Down when the injection is expanded; the navigator must go on to the
    // next injection instead. In the third, the selection stays where it was.
    const Case cases[] = {
        {"a click on another injection's channel chooses that injection", twoChannel, TVC_BYMOUSE, two},
        {"Down from an expanded injection goes to the next injection", oneChannel, TVC_BYKEYBOARD, two},
        {"a change from the program to a channel is refused without more", twoChannel, TVC_UNKNOWN, one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the first injection again, as the one before may have moved on.
        navigator->SelectInjection(one);
        ASSERT_EQ(SelectedInjection(), one);
        EXPECT_NE(Changing(c.channel, c.action), 0) << "the channel itself is refused";
        // The move to the injection is posted, not made during the notification, so it has to be
        // delivered before the selection is checked.
        FrameworkClock::instance().deliverPosted();
        EXPECT_EQ(SelectedInjection(), c.chosen);
        // The tree and the document are checked separately, as the new selection has to reach
        // both.
        EXPECT_EQ(CurrentInjection(), c.chosen);
    }
    EXPECT_EQ(Changing(twoNode, TVC_BYMOUSE), 0) << "an injection node may be chosen";
    recorder->refuse = true;
    EXPECT_NE(Changing(twoNode, TVC_BYMOUSE), 0) << "unless a view keeps what it shows";
    recorder->refuse = false;
}

TEST_P(NavigatorTreeTest, WorkOnAnInjectionSurvivesSteppingAwayAndBack)
{
    const quint32 vial = Vial("A", "1", 1);
    Injection(vial, 1, {{"UV", 2}});
    Injection(vial, 2, {{"UV", 2}});
    Ids ids{m_setId};
    doc->LoadReviewData(18, ids);
    RvData* worked = doc->m_pCurrentEntry;
    ASSERT_TRUE(worked != nullptr && worked->m_pResult != nullptr);
    // A peak and the manual flag stand for a person's work; neither is stored, so a result made
    // afresh on the way back would lack them.
    Peak peak;
    peak.name = "By hand";
    worked->m_pResult->peaks.push_back(peak);
    worked->m_pResult->procMethName = doc->m_pProcMeth->GetName();
    worked->m_nManualInt = 1;
    // Kept to compare addresses: stepping back has to bring the same result object, not an equal
    // one.
    const Result* workedResult = worked->m_pResult;

    Key(VK_DOWN);
    // Cleared between the two keys, so the hints checked below come from the step back alone.
    recorder->seen.clear();
    Key(VK_UP);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pResult, workedResult);
    EXPECT_EQ(doc->m_pCurrentEntry->m_nManualInt, 1);
    EXPECT_FALSE(recorder->HintsAmong({15}).empty()) << "the kept result is announced again";
    EXPECT_FALSE(recorder->HintsAmong({3425}).empty()) << "the views hear the navigator's injection";
}

TEST_P(NavigatorTreeTest, ARefreshKeepsTheSelectedNode)
{
    const quint32 vial = Vial("A", "1", 1);
    Injection(vial, 1, {{"UV", 2}});
    const quint32 two = Injection(vial, 2, {{"UV", 2}});
    Ids ids{m_setId};
    doc->LoadReviewData(18, ids);
    Key(VK_DOWN);
    ASSERT_EQ(SelectedInjection(), two);
    const quint32 three = Injection(vial, 3, {{"UV", 2}});
    navigator->RefreshSampleSet(ids);
    EXPECT_EQ(SelectedInjection(), two);
    // The second injection was the last one until the refresh brought in the third, so its
    // position has to be worked out anew even though the selection did not change.
    EXPECT_FALSE(navigator->IsAtLastInjection());
    Key(VK_DOWN);
    EXPECT_EQ(SelectedInjection(), three);
}

KW_MODEL_BACKENDS(NavigatorTreeTest);

} // namespace
} // namespace reviewtest
