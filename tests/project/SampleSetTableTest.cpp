// The sample-set table: its rows viewed as channels and injections with process-only sets left out,
// locked with their channels, and deleted with the rights and refusals of each kind of set. The channel
// table: its rows viewed as their sample sets, and locked one by one.
#include "ProjectWindowSupport.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/ModalHook.h>
#include <map>
#include <model/data/ChromDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/ViewAsSet.h>
#include <project/DeleteItemMessageBox.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectSampleSetTableView.h>
#include <resources/Resources.h>
#include <resources/handoff_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/objtables_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>
#include <set>

namespace projecttest {
namespace {

// Runs the project window's sample-set and channel tables against a real database and checks what
// their commands change in the rows, the message boxes, the audit trail and the message centre. A
// test first calls open, which writes the data, logs on, builds the window and installs a hook
// that answers modal boxes and records their texts. It then selects rows, sends a command, lets
// Deliver run and reads the outcome from the document, the tables or the database. Recorded box
// texts pile up until a test clears them, while the message centre is read afresh from the shared
// database and is not cleared here.
class SampleSetTableTest : public ProjectWindowTest
{
protected:
    // In P: S1 (type 1) with two injections and three channels; S2 (type 2) reprocessing S1's first
    // injection, with a channel of its own. u5 is logged on in `logOn` (P, or the family with P and R
    // shown) with the window on the sample sets.
    void open(const std::set<int>& privileges, const CString& logOn = "P")
    {
        // The user type, the user and the project grants go in through the shared database before
        // the first LogOn, which logs on as that very user. The connection is local, so it closes
        // when open returns.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        // Every user made here holds these three rights; a test passes only what it adds to them.
        // Because a set is used, a number given twice counts once.
        std::set<int> rights{3, 4, 39};
        rights.insert(privileges.begin(), privileges.end());
        ASSERT_EQ(User::CreateUserType(*shared, "Keeper", rights), 0);
        ASSERT_EQ(User::Create(*shared, "u5", "u5", "Keeper", Password(kUserPassword)), 0);
        for (const char* project : {"P", "R"})
            ASSERT_EQ(User::GrantProject(*shared, "u5", project), 0);
        // The first logon is to P even for a family test, because the rows below are written
        // through P's own connection. The logon asked for follows once they are committed, and the
        // reference to this connection is not used after that.
        LogOn("u5", "P");
        SqlConnection& connection = *context->Connection();
        // Each statement gets a cursor of its own, and a failure prints the SQL that caused it.
        // Binds are matched by name, without the colon that stands in the statement.
        auto insert = [&](const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds) {
            SqlCursor cursor(false, &connection);
            ASSERT_EQ(cursor.Execute(sql, binds), 0) << sql;
        };
        // This one returns a value, so it checks with EXPECT: ASSERT leaves by a bare return and
        // compiles only where the return type is void. The same holds for the counting helpers
        // below.
        auto next = [&] {
            quint32 id = 0;
            EXPECT_EQ(connection.NextId(id), 0);
            return id;
        };
        s1 = next();
        s2 = next();
        insert("INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, 'S1', 1)", {{"id", qint64(s1)}});
        // Type 2 is what makes S2 process-only: the view-as commands skip it, and deleting it asks
        // for a right that S1 does not need.
        insert("INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, 'S2', 2)", {{"id", qint64(s2)}});
        for (int n = 0; n < 2; ++n) {
            const quint32 injection = next();
            injections.Add(injection);
            insert("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                   {{"id", qint64(injection)}, {"set", qint64(s1)}});
            // An injection's own row names one sample set, but INJ2SSET may list it under several.
            // Both injections are entered here under S1.
            insert("INSERT INTO INJ2SSET (INJ_ID, SSET_ID) VALUES (:id, :set)",
                   {{"id", qint64(injection)}, {"set", qint64(s1)}});
        }
        // The second INJ2SSET row for the first injection is what counts as reprocessing. Locking
        // S1 or its channels raises the process-only notice because of it.
        insert("INSERT INTO INJ2SSET (INJ_ID, SSET_ID) VALUES (:id, :set)",
               {{"id", qint64(injections[0])}, {"set", qint64(s2)}});
        // Channels 0 to 2 belong to S1 and channel 3 to S2. Within S1, n % 2 puts channels 0 and 2
        // on the first injection and channel 1 on the second, so exactly one S1 channel hangs on
        // the second injection; the vial test counts on that.
        for (int n = 0; n < 4; ++n) {
            const quint32 channel = next();
            const quint32 set = n < 3 ? s1 : s2;
            (n < 3 ? s1Channels : s2Channels).Add(channel);
            insert("INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE) "
                   "VALUES (:id, :inj, :set, :channel, 1)",
                   {{"id", qint64(channel)},
                    {"inj", qint64(injections[n % 2])},
                    {"set", qint64(set)},
                    {"channel", QString("Ch%1").arg(n)}});
        }
        // The rows must be committed before the window is built, and before a family logon
        // replaces the one that wrote them.
        ASSERT_EQ(connection.Commit(), 0);
        if (logOn != "P")
            LogOn("u5", logOn);
        CreateShell();
        BrowseProject(logOn == "P" ? std::vector<CString>{} : std::vector<CString>{"P", "R"});
        ASSERT_NE(document(), nullptr);
        // The hook goes in after the window is up, so it records only boxes raised by the test's
        // own commands. Without it a modal box would wait for an answer that nobody gives.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                // The low four bits of a message box type hold its button set. A Yes/No box is
                // answered Yes and every other message box OK, so by default each question lets
                // the command go on.
                box->Answer((box->GetType() & 0xF) == MB_YESNO ? IDYES : IDOK);
            } else if (auto* confirm = dynamic_cast<DeleteItemMessageBox*>(&modal)) {
                // The delete confirmation is a dialog of its own class and is not added to
                // messages, so exact comparisons of messages leave it out.
                confirm->EndDialog(DeleteItemMessageBox::kDelete);
            }
        });
        sets = dynamic_cast<ProjectSampleSetTableView*>(table(12));
        ASSERT_NE(sets, nullptr);
        ASSERT_EQ(sets->Table().NumRows(), 2);
    }
    ProjectBaseTableView* table(int viewType) const
    {
        // The number is the document's view type: in these tests 2 is channels, 3 methods, 5
        // results, 11 injections and 12 sample sets. The tab's position is looked up from it, and
        // the result is null when the tab holds no table view.
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }
    // Selects the rows of these sets, in this order.
    void select(std::initializer_list<quint32> ids)
    {
        // Clearing first makes each call replace the selection; the true passed to SelectRow then
        // adds rows one at a time. The outer loop runs over the ids, so the order of the arguments
        // is the order of selecting. An id that is not listed selects nothing and raises no
        // failure, so the table must show the set beforehand.
        sets->Table().ClearSelected();
        for (quint32 id : ids)
            for (int row = 0; row < sets->Table().NumRows(); ++row)
                if (quint32(sets->GetRowObjectId(sets->Table().GetRow(row))) == id)
                    sets->Table().SelectRow(nullptr, row, true);
    }
    int said(kw::res::StringId id) const
    {
        // Counts exact matches with the resource text, so this works for messages without
        // filled-in parts. The count covers everything since the last clear, which is why tests
        // clear messages between steps.
        return int(std::count(messages.begin(), messages.end(), Resources::string(id)));
    }
    bool channelLocked(quint32 id) const { return ChromDB::IsLocked(id) == 1; }
    int auditRecords(int action, const CString& key) const
    {
        // Reads the project's own AUDITTRAIL through the current connection. A COUNT query gives
        // one row even when nothing matches, so a successful fetch is expected in the zero case
        // too.
        SqlCursor cursor(false, context->Connection());
        EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action AND KEY = :key",
                                 {{"action", action}, {"key", key.toQString()}}),
                  0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return int(cursor.Int(0));
    }
    std::vector<MsgBoard::Message> centre(unsigned stringId) const
    {
        // Reads the whole centre each time and keeps the entries with this string id. Earlier
        // entries stay, so a second refusal in the same test is expected as 2, not 1, whatever was
        // cleared from messages.
        std::vector<MsgBoard::Message> all, out;
        EXPECT_EQ(MsgBoard::Fetch(*context->Shared(), 0, all), 0);
        for (const MsgBoard::Message& m : all)
            if (m.stringId == stringId)
                out.push_back(m);
        return out;
    }

    // Belongs to the window, not to the fixture, and is null until open has found the tab.
    ProjectSampleSetTableView* sets = nullptr;
    quint32 s1 = 0;
    quint32 s2 = 0;
    // Filled in the order the ids are handed out: injections[0] is the one S2 shares,
    // injections[1] belongs to S1 alone.
    Ids injections;
    Ids s1Channels;
    Ids s2Channels;
};

TEST_P(SampleSetTableTest, ViewAsLeavesProcessOnlySetsOutAndSaysSo)
{
    open({26, 59, 60, 134});
    // S2 alone: said, and the sample sets stay.
    select({s2});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    EXPECT_EQ(said(IDS_VIEWAS_PROCESS_ONLY_SKIPPED), 1);
    EXPECT_EQ(document()->currentViewType, 12);
    // Skipping the only chosen set must not add a second message saying that no channels were
    // found.
    EXPECT_EQ(said(IDS_VIEWAS_NO_CHANNELS), 0);

    // Both: said, then S1's channels only.
    messages.clear();
    select({s1, s2});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    EXPECT_EQ(said(IDS_VIEWAS_PROCESS_ONLY_SKIPPED), 1);
    // The tests below rely on the view type having changed, so this one is an ASSERT: without the
    // switch, the channel table would not be the one on show.
    ASSERT_EQ(document()->currentViewType, 2);
    EXPECT_EQ(document()->viewAsKey, CString("CHROMATOGRAM.ID"));
    ProjectBaseTableView* channels = table(2);
    ASSERT_EQ(channels->Table().NumRows(), 3);
    Ids shown;
    for (int row = 0; row < 3; ++row)
        shown.Add(IDENT(channels->GetRowObjectId(channels->Table().GetRow(row))));
    // The table's row order is not part of the check. Sorted ids can be compared with s1Channels
    // directly because those were added in the order the ids were handed out, which this takes to
    // be ascending.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, s1Channels);

    // Back returns to the sample sets; S1 as injections lists both of its injections.
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    messages.clear();
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_INJECTIONS);
    Deliver();
    // S1 is not process-only, so this time nothing is skipped and no message appears.
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(document()->currentViewType, 11);
    EXPECT_EQ(table(11)->Table().NumRows(), 2);
}

TEST_P(SampleSetTableTest, LockingASetLocksItsChannelsWithItsAuditRecord)
{
    open({26, 59, 60});
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    // S1's first injection is reprocessed by S2: said once, locked all the same.
    EXPECT_EQ(said(IDS_LOCK_PROCESS_ONLY), 1);
    EXPECT_TRUE(SampleSetDB::IsLocked(s1));
    for (IDENT channel : s1Channels)
        EXPECT_TRUE(channelLocked(channel));
    // S2 shares an injection with S1, yet its channel stays unlocked: locking follows the set a
    // channel belongs to, not the injection.
    EXPECT_FALSE(channelLocked(s2Channels[0]));
    EXPECT_EQ(auditRecords(AuditorBase::ObjectLocked, AuditorBase::MakeSampleSetRecordKey(s1)), 1);

    messages.clear();
    // The row is not selected again: the unlock works on the selection left from the lock. The
    // channel table behaves differently and loses its selection when it lists anew.
    sets->SendMessage(WM_COMMAND, ID_PROJECT_UNLOCK);
    Deliver();
    // The notice about reprocessing belongs to locking alone; unlocking the same set stays silent.
    EXPECT_EQ(said(IDS_LOCK_PROCESS_ONLY), 0);
    EXPECT_FALSE(SampleSetDB::IsLocked(s1));
    for (IDENT channel : s1Channels)
        EXPECT_FALSE(channelLocked(channel));
    EXPECT_EQ(auditRecords(AuditorBase::ObjectUnlocked, AuditorBase::MakeSampleSetRecordKey(s1)), 1);
}

TEST_P(SampleSetTableTest, LockWithoutTheRightIsRefusedInTheProjectToo)
{
    // The locking test opens with 26, 59 and 60; here 59 is left out, and the lock is refused.
    open({26, 60});
    select({s1});
    // The menu hides the command; another way in finds the handler refusing.
    sets->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    EXPECT_TRUE(messages.empty());
    // Calling the handler directly goes past the command's enabling, which stopped the message
    // above before it reached the handler. The refusal goes to the message centre, so it is
    // counted there and not among the boxes.
    sets->OnLock();
    Deliver();
    EXPECT_FALSE(SampleSetDB::IsLocked(s1));
    EXPECT_FALSE(channelLocked(s1Channels[0]));
    EXPECT_EQ(centre(unsigned(IDS_LOCK_NO_RIGHT)).size(), 1u);
}

TEST_P(SampleSetTableTest, DeletingRemovesWithAuditRecordOrRefusesByKindOfSet)
{
    open({26, 59, 60});
    // S2 is process-only and the user lacks 134: the message centre, then "not deleted".
    select({s2});
    sets->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_FALSE(SampleSetDB::IsRemoved(s2));
    // Two places report one refusal: the message centre gives the reason, and a box says that some
    // items were kept. The question still comes first, because the right is tested only after the
    // user has confirmed.
    EXPECT_EQ(centre(unsigned(IDS_DELETE_SAMPLE_SETS_NO_RIGHT)).size(), 1u);
    EXPECT_EQ(said(IDS_DELETE_SOME_KEPT), 1);
    EXPECT_EQ(said(IDS_DELETE_SAMPLE_SETS_QUESTION), 1);
    // The Delete key tells the same.
    messages.clear();
    select({s2});
    sets->SendMessage(WM_KEYDOWN, VK_DELETE);
    Deliver();
    EXPECT_FALSE(SampleSetDB::IsRemoved(s2));
    // The count is 2 because the entry from the menu command is still in the centre. The box texts
    // were cleared, so the next check sees only this attempt and fixes its order: question first,
    // then the notice.
    EXPECT_EQ(centre(unsigned(IDS_DELETE_SAMPLE_SETS_NO_RIGHT)).size(), 2u);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_DELETE_SAMPLE_SETS_QUESTION),
                                              Resources::string(IDS_DELETE_SOME_KEPT)}));

    // S1 goes, with an audit record carrying its key.
    messages.clear();
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_TRUE(SampleSetDB::IsRemoved(s1));
    // The record is found by the key built from the set's id, so exactly one removal must be
    // logged for S1 and a record for another set would not count.
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeSampleSetRecordKey(s1)), 1);
    EXPECT_EQ(said(IDS_DELETE_SOME_KEPT), 0);
}

TEST_P(SampleSetTableTest, DeletingWhileAViewAsResultIsShownRemovesNothing)
{
    // The user holds 134 as well, and S1 can be deleted from the plain list with less. The refusal
    // below can therefore only come from the view-as result being shown.
    open({26, 59, 60, 134});
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_INJECTIONS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 11);
    // The injections as their sample set, as the injection table's mapper finds it.
    ProjectBaseTableView* injectionTable = table(11);
    injectionTable->Table().SelectRow(nullptr, 0);
    // ViewAsById maps the selected rows, so a row is selected first. The mapper given here ignores
    // the injection's id and always answers S1, which replaces the database lookup.
    ASSERT_TRUE(injectionTable->ViewAsById([&](IDENT, Ids& out) { out = Ids{s1}; }));
    // The source type and key are set before ShowViewType, so the document already describes a
    // view-as result when the sample-set table comes up.
    document()->viewAsSourceType = 11;
    document()->viewAsKey = "SAMPLESET.ID";
    injectionTable->ShowViewType(12);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    messages.clear();
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_FALSE(SampleSetDB::IsRemoved(s1));
    EXPECT_EQ(said(IDS_DELETE_SOME_KEPT), 1);
    EXPECT_EQ(messages.size(), 3u); // the question, the refusal naming the set, "not deleted"
}

TEST_P(SampleSetTableTest, ChannelsViewedAsTheirSampleSetAndBackTwice)
{
    open({26, 59, 60});
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    ProjectBaseTableView* channels = table(2);
    ASSERT_EQ(channels->Table().NumRows(), 3);
    channels->Table().ClearSelected();
    // Rows 0 and 2 are two channels of the same set. Mapped to their sample sets they give S1
    // twice, and the table must list it once.
    channels->Table().SelectRow(nullptr, 0, true);
    channels->Table().SelectRow(nullptr, 2, true);
    channels->SendMessage(WM_COMMAND, ID_VIEW_AS_SAMPLE_SETS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    EXPECT_EQ(sets->Table().NumRows(), 1);
    EXPECT_EQ(quint32(sets->GetRowObjectId(sets->Table().GetRow(0))), s1);

    // The steps were all sets, three channels, one set. Back undoes them one at a time: first to
    // the three channels, then to the full list of two sets, so each step has to bring back its
    // own rows and not just its tab.
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    EXPECT_EQ(document()->currentViewType, 2);
    EXPECT_EQ(channels->Table().NumRows(), 3);
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    EXPECT_EQ(document()->currentViewType, 12);
    EXPECT_EQ(sets->Table().NumRows(), 2);
    EXPECT_TRUE(messages.empty());
}

TEST_P(SampleSetTableTest, LockingChannelsLocksEachWithItsAuditRecord)
{
    open({59, 60});
    // Viewing S1 as channels narrows the channel table to its three, so the locks below cannot
    // touch S2's channel.
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    ProjectBaseTableView* channels = table(2);
    ASSERT_EQ(channels->Table().NumRows(), 3);
    channels->Table().ClearSelected();
    for (int row = 0; row < 3; ++row)
        channels->Table().SelectRow(nullptr, row, true);
    channels->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    // The first channel's injection is reprocessed by S2: said once, locked all the same.
    EXPECT_EQ(said(IDS_LOCK_PROCESS_ONLY), 1);
    for (IDENT channel : s1Channels) {
        EXPECT_TRUE(channelLocked(channel));
        // Three channels are locked by one command, but each gets a record under its own key.
        EXPECT_EQ(auditRecords(AuditorBase::ObjectLocked, AuditorBase::MakeChannelRecordKey(channel)), 1);
    }
    // Locking every channel of a set does not lock the set: the lock passes from set to channels,
    // not back.
    EXPECT_FALSE(SampleSetDB::IsLocked(s1));
    // The table listed its rows anew to show the locks.
    EXPECT_EQ(channels->Table().GetSelectedRows().size(), 0u);
    // The lock emptied the selection, so the rows are chosen again; otherwise the unlock would
    // have nothing to work on.
    for (int row = 0; row < 3; ++row)
        channels->Table().SelectRow(nullptr, row, true);
    channels->SendMessage(WM_COMMAND, ID_PROJECT_UNLOCK);
    Deliver();
    for (IDENT channel : s1Channels)
        EXPECT_FALSE(channelLocked(channel));
}

TEST_P(SampleSetTableTest, TheRightClickMenuOffersWhatTheStatesAllow)
{
    // This setting is static and outlives the test. The menu tests set it to false to see the lock
    // items and leave it at true when they end.
    Environment::SetTolvane(false);
    open({23, 26, 59, 60, 62});
    sets->Table().ClearSelected();
    ShownPopup shown = RightClick(*sets);
    ASSERT_TRUE(shown.shown);
    EXPECT_TRUE(shown.viewAsGreyed);
    // Compared as a whole, so both the commands and their order are fixed. There are eleven, the
    // audit trail last.
    EXPECT_EQ(shown.viewAs,
              (std::vector<UINT>{ID_VIEW_AS_INJECTIONS, ID_VIEW_AS_CHANNELS, ID_VIEW_AS_FRACTIONS,
                                 ID_VIEW_AS_RESULTS, ID_VIEW_AS_RESULT_SETS, ID_VIEW_AS_INSTRUMENT_METHODS,
                                 ID_VIEW_AS_SAMPLE_SET_METHODS, ID_VIEW_AS_VALIDATION_RESULTS,
                                 ID_VIEW_AS_VALIDATION_STUDIES, ID_VIEW_AS_VALIDATION_METHODS,
                                 ID_VIEW_AS_AUDIT_TRAIL}));
    // These items must be missing altogether, not merely greyed. The casts give the list one
    // element type.
    for (UINT gone : {UINT(ID_PROJECT_COMPARE), UINT(ID_PROJECT_RUN_SAMPLES), UINT(ID_OPEN_SELECTED_OBJECT),
                      UINT(ID_METHOD_DIFFERENCES), UINT(ID_PROJECT_NEW_SAMPLE_SET_METHOD),
                      UINT(ID_PROJECT_VIEW_REPORTS), UINT(ID_PROJECT_RELEASE_EDIT_MARK), UINT(ID_EDIT_CUT)})
        EXPECT_FALSE(shown.Has(gone)) << gone;
    // Presence is asserted first, so that the greyed checks speak about items that are really in
    // the menu.
    ASSERT_TRUE(shown.Has(ID_PROJECT_LOCK));
    ASSERT_TRUE(shown.Has(ID_TABLE_DELETE_ROWS));
    ASSERT_TRUE(shown.Has(ID_PROJECT_SAMPLE_TABLE));
    EXPECT_TRUE(shown.Greyed(ID_PROJECT_LOCK));
    EXPECT_TRUE(shown.Greyed(ID_TABLE_DELETE_ROWS));
    EXPECT_TRUE(shown.Greyed(ID_PROJECT_SAMPLE_TABLE));

    // One set selected: the sample table and lock are there to choose; two sets: the sample table waits.
    select({s1});
    shown = RightClick(*sets);
    EXPECT_FALSE(shown.viewAsGreyed);
    EXPECT_FALSE(shown.Greyed(ID_PROJECT_LOCK));
    EXPECT_FALSE(shown.Greyed(ID_PROJECT_SAMPLE_TABLE));
    select({s1, s2});
    EXPECT_TRUE(RightClick(*sets).Greyed(ID_PROJECT_SAMPLE_TABLE));
    // The audit trail is offered only while the project keeps one.
    const auto offersAuditTrail = [&] {
        const std::vector<UINT> viewAs = RightClick(*sets).viewAs;
        return std::find(viewAs.begin(), viewAs.end(), UINT(ID_VIEW_AS_AUDIT_TRAIL)) != viewAs.end();
    };
    EXPECT_TRUE(offersAuditTrail());
    // Changes only the project object in memory, not the database. It is set back two lines on
    // because the last check in this test counts eleven view-as commands, the audit trail among
    // them.
    context->GetProject()->auditTrail = false;
    EXPECT_FALSE(offersAuditTrail());
    context->GetProject()->auditTrail = true;

    // The edition hides lock and unlock; the handlers stay.
    Environment::SetTolvane(true);
    shown = RightClick(*sets);
    EXPECT_FALSE(shown.Has(ID_PROJECT_LOCK));
    EXPECT_FALSE(shown.Has(ID_PROJECT_UNLOCK));

    // Data-selection mode for a review: the review item, View As, and none of the edit items.
    document()->dataSelectionMode = 1;
    document()->action = 2;
    shown = RightClick(*sets);
    // Mode and action are put back before the checks, since the menu has already been captured in
    // shown. The view-as commands are kept apart from items, which is why items holds the review
    // command alone.
    document()->dataSelectionMode = 0;
    document()->action = 0;
    EXPECT_EQ(shown.items, (std::vector<UINT>{ID_PROJECT_REVIEW}));
    EXPECT_EQ(shown.viewAs.size(), 11u);
}

TEST_P(SampleSetTableTest, WithoutTheAuditRightTheMenuHasNoAuditTrailNorLock)
{
    Environment::SetTolvane(false);
    open({26, 60});
    select({s1});
    const ShownPopup shown = RightClick(*sets);
    ASSERT_TRUE(shown.shown);
    EXPECT_EQ(std::count(shown.viewAs.begin(), shown.viewAs.end(), UINT(ID_VIEW_AS_AUDIT_TRAIL)), 0);
    EXPECT_FALSE(shown.Has(ID_PROJECT_LOCK));
    // Lock and unlock are judged separately: this user has 60 but not 59, and sees unlock without
    // lock.
    EXPECT_TRUE(shown.Has(ID_PROJECT_UNLOCK));
    Environment::SetTolvane(true);
}

TEST_P(SampleSetTableTest, CommandsChosenFromTheMenuRunAsFromTheWindow)
{
    Environment::SetTolvane(false);
    open({26, 59, 60});
    select({s1});
    // Given a command, RightClick chooses it from the menu and the view has changed by the time it
    // returns; no Deliver is needed after it, unlike after SendMessage.
    RightClick(*sets, ID_VIEW_AS_CHANNELS);
    ASSERT_EQ(document()->currentViewType, 2);
    ProjectBaseTableView* channels = table(2);
    EXPECT_EQ(channels->Table().NumRows(), 3);

    // The channels' own menu: their view-as commands; Back returns to the sample sets.
    channels->Table().SelectRow(nullptr, 0);
    const ShownPopup shown = RightClick(*channels, ID_VIEW_AS_INJECTIONS);
    EXPECT_EQ(shown.viewAs,
              (std::vector<UINT>{ID_VIEW_AS_SAMPLE_SETS, ID_VIEW_AS_INJECTIONS, ID_VIEW_AS_RESULTS,
                                 ID_VIEW_AS_INSTRUMENT_METHODS, ID_VIEW_AS_VALIDATION_RESULTS,
                                 ID_VIEW_AS_VALIDATION_STUDIES, ID_VIEW_AS_VALIDATION_METHODS}));
    ASSERT_EQ(document()->currentViewType, 11);
    // One channel was selected and it has one injection, so one row is listed although S1 has two.
    EXPECT_EQ(table(11)->Table().NumRows(), 1);
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    EXPECT_EQ(sets->Table().NumRows(), 2);

    // Lock from the menu, then delete: the set goes.
    select({s1});
    RightClick(*sets, ID_PROJECT_LOCK);
    EXPECT_TRUE(SampleSetDB::IsLocked(s1));
    messages.clear();
    select({s1});
    // The menu's delete has a different command id from ID_PROJECT_DELETE but asks the same
    // question. The set is still locked at this point, so a lock does not stop its removal.
    RightClick(*sets, ID_TABLE_DELETE_ROWS);
    EXPECT_EQ(said(IDS_DELETE_SAMPLE_SETS_QUESTION), 1);
    EXPECT_TRUE(SampleSetDB::IsRemoved(s1));
    Environment::SetTolvane(true);
}

TEST_P(SampleSetTableTest, HandedInSampleSetsListAloneAndADoubleClickFollowsTheAction)
{
    open({26});
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 2);
    ProjectBaseTableView* channels = table(2);

    // The run-samples program hands in both sets while the channels show: the window switches to them.
    CHintPayload<ViewAsSet*> payload(nullptr);
    ViewAsSet handed;
    handed.ids = Ids{s1, s2};
    payload.value = &handed;
    // A null sender means that no view is left out of the update. The hint's code decides which
    // table takes the ids: sample sets here, channels further down.
    document()->UpdateAllViews(nullptr, projecthint::kShowSampleSets.code, &payload);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    EXPECT_EQ(document()->viewAsKey, CString("SAMPLESET.ID"));
    EXPECT_EQ(sets->Table().NumRows(), 2);
    // Shown already, the table lists the sets handed in next.
    handed.ids = Ids{s2};
    // The view type is 12 already, so no switch takes place and the table has to notice the new
    // ids by itself: the list drops from two sets to S2 alone.
    document()->UpdateAllViews(nullptr, projecthint::kShowSampleSets.code, &payload);
    Deliver();
    ASSERT_EQ(sets->Table().NumRows(), 1);
    EXPECT_EQ(quint32(sets->GetRowObjectId(sets->Table().GetRow(0))), s2);

    // Handed-in channels list alone in the channel table.
    handed.ids = Ids{s1Channels[1]};
    document()->UpdateAllViews(nullptr, projecthint::kShowChromatograms.code, &payload);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 2);
    ASSERT_EQ(channels->Table().NumRows(), 1);
    EXPECT_EQ(quint32(channels->GetRowObjectId(channels->Table().GetRow(0))), s1Channels[1]);

    // The client's action 4 (compare) takes no channel: a double-click does nothing. (The row is chosen
    // before: under action 4 a change of the selection goes to the compare program.)
    channels->Table().SelectRow(nullptr, 0);
    Deliver();
    document()->action = 4;
    channels->DoubleClick(0, 0);
    Deliver();
    EXPECT_EQ(document()->currentViewType, 2);
    EXPECT_TRUE(messages.empty());
    // Back to no action, so that the double-click on a sample set below follows the ordinary path
    // to its injections.
    document()->action = 0;

    // A double-click on a sample set shows its injections.
    document()->ShowViewAs(nullptr, 12);
    Deliver();
    // The table last listed S2 alone. It is run again before S1 is selected, because select finds
    // only rows that are listed.
    ASSERT_EQ(sets->RunOrStop(), 0);
    select({s1});
    sets->DoubleClick(0, 0);
    Deliver();
    EXPECT_EQ(document()->currentViewType, 11);
}

TEST_P(SampleSetTableTest, DeletedChannelsLeaveTheTableWithTheirAuditRecords)
{
    open({26});
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    ProjectBaseTableView* channels = table(2);
    ASSERT_EQ(channels->Table().NumRows(), 3);
    channels->Table().ClearSelected();
    channels->Table().SelectRow(nullptr, 0, true);
    channels->Table().SelectRow(nullptr, 1, true);
    // The ids are read before the command, because the rows are gone afterwards and the audit
    // records have to be looked up by id.
    const Ids chosen{IDENT(channels->GetRowObjectId(channels->Table().GetRow(0))),
                     IDENT(channels->GetRowObjectId(channels->Table().GetRow(1)))};
    channels->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    // Two channels are deleted with one question, not one each.
    EXPECT_EQ(said(IDS_DELETE_CHANNELS_QUESTION), 1);
    EXPECT_EQ(said(IDS_DELETE_SOME_KEPT), 0);
    EXPECT_EQ(channels->Table().NumRows(), 1);
    for (IDENT channel : chosen)
        EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeChannelRecordKey(channel)), 1);
}

TEST_P(SampleSetTableTest, DeletingAsksFirstWhenAVialIsNotArchived)
{
    open({26, 134});
    // The first injection's vial is archived for this project; the second's only for an earlier project
    // of the same name, which is not this one.
    const quint32 archived = 7001, notArchived = 7002;
    {
        SqlConnection& connection = *context->Connection();
        // The first injection gets vial 7001 and the second 7002, so whether a channel's vial is
        // archived depends on its injection.
        for (auto [injection, vial] : {std::pair{injections[0], archived}, {injections[1], notArchived}}) {
            SqlCursor cursor(false, &connection);
            ASSERT_EQ(cursor.Execute("UPDATE INJECTION SET VIAL_ID = :vial WHERE ID = :id",
                                     {{"vial", qint64(vial)}, {"id", qint64(injection)}}),
                      0);
        }
        ASSERT_EQ(connection.Commit(), 0);
        // The archive entry is matched by the project's creation time as well as its name, so the
        // real value is needed for the first vial. The second gets a time thirty days earlier and
        // must not count as archived.
        const QDateTime created = context->GetProject()->created;
        ASSERT_TRUE(created.isValid());
        SqlConnection& shared = *context->Shared();
        for (auto [vial, when] : {std::pair{archived, created}, {notArchived, created.addDays(-30)}}) {
            SqlCursor cursor(false, &shared);
            ASSERT_EQ(
                cursor.Execute("INSERT INTO SAMPLEARCHIVE (VIAL_ID, PROJECT, PROJECT_CREATED, ARCHIVED) "
                               "VALUES (:vial, 'P', :created, CURRENT_TIMESTAMP)",
                               {{"vial", qint64(vial)}, {"created", when}}),
                0);
        }
        // Vials are in the project's database and archive entries in the shared one. These are two
        // connections, and each needs its own commit.
        ASSERT_EQ(shared.Commit(), 0);
    }
    // The archive question is answered No while `refuseArchive` holds; every other question Yes.
    bool refuseArchive = true;
    std::vector<CString> captions;
    // Set in place of the hook from open, because this one also keeps captions and can say No. It
    // holds refuseArchive by reference, so the test changes the answer by assigning the flag.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            captions.push_back(box->GetCaption());
            const bool no = refuseArchive && box->GetText() == Resources::string(IDS_DELETE_NOT_ARCHIVED);
            box->Answer((box->GetType() & 0xF) == MB_YESNO ? (no ? IDNO : IDYES) : IDOK);
        } else if (auto* confirm = dynamic_cast<DeleteItemMessageBox*>(&modal)) {
            confirm->EndDialog(DeleteItemMessageBox::kDelete);
        }
    });
    const std::vector<CString> archiveThenChannels{Resources::string(IDS_DELETE_NOT_ARCHIVED),
                                                   Resources::string(IDS_DELETE_CHANNELS_QUESTION)};

    // Channels: one of the second injection among them asks, and No keeps them all.
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    ProjectBaseTableView* channels = table(2);
    ASSERT_EQ(channels->Table().NumRows(), 3);
    // Of the three channels only channel 1 has the unarchived vial, and that one is enough to
    // raise the question for the whole selection. With No the channel question is never reached,
    // and all three rows stay.
    channels->Table().SelectAllRows();
    channels->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_DELETE_NOT_ARCHIVED)});
    EXPECT_EQ(captions.front(), Resources::string(IDS_DELETE_NOT_ARCHIVED_CAPTION));
    EXPECT_EQ(channels->Table().NumRows(), 3);
    // Yes goes on to the warning; the rows go.
    refuseArchive = false;
    messages.clear();
    channels->Table().ClearSelected();
    // Finds the unarchived channel by its injection and not by its row number, as the row order is
    // not given. Exactly one row must match, channel 1.
    for (int row = 0; row < channels->Table().NumRows(); ++row)
        if (ChromDB::GetInjId(quint32(channels->GetRowObjectId(channels->Table().GetRow(row)))) ==
            injections[1])
            channels->Table().SelectRow(nullptr, row, true);
    ASSERT_EQ(channels->Table().GetSelectedRows().size(), 1u);
    channels->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(messages, archiveThenChannels);
    EXPECT_EQ(channels->Table().NumRows(), 2);
    // The archived vial's channels are deleted after the warning alone, by the Delete key too.
    messages.clear();
    // Only channels 0 and 2 are left, both on the archived vial, so whichever of them comes first
    // the archive question must not appear.
    channels->Table().SelectRow(nullptr, 0);
    channels->SendMessage(WM_KEYDOWN, VK_DELETE);
    Deliver();
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_DELETE_CHANNELS_QUESTION)});
    EXPECT_EQ(channels->Table().NumRows(), 1);

    // Injections ask with their own warning.
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_INJECTIONS);
    Deliver();
    ProjectBaseTableView* injectionTable = table(11);
    ASSERT_EQ(injectionTable->Table().NumRows(), 2);
    // Both injections are selected and the second one's vial is not archived. No ends the command
    // at the first box, so both rows stay.
    refuseArchive = true;
    messages.clear();
    injectionTable->Table().SelectAllRows();
    injectionTable->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_DELETE_NOT_ARCHIVED)});
    EXPECT_EQ(injectionTable->Table().NumRows(), 2);

    // A sample set asks over its injections' vials; its warning has its own caption; the Delete key
    // asks the same.
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    // Lists the sets again before S1 is selected, as the helper selects only what the table shows.
    ASSERT_EQ(sets->RunOrStop(), 0);
    refuseArchive = false;
    messages.clear();
    // Captions have been collecting since the first question, so they are cleared along with
    // messages; index 1 then belongs to the second box of this deletion.
    captions.clear();
    select({s1});
    sets->SendMessage(WM_KEYDOWN, VK_DELETE);
    Deliver();
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_DELETE_NOT_ARCHIVED),
                                              Resources::string(IDS_DELETE_SAMPLE_SETS_QUESTION)}));
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[1], Resources::string(IDS_DELETE_SAMPLE_SETS_CAPTION));
    EXPECT_TRUE(SampleSetDB::IsRemoved(s1));
}

TEST_P(SampleSetTableTest, ASampleSetIsViewedAsItsMethodsFromItsMenu)
{
    Environment::SetTolvane(false);
    open({26});
    const quint32 instrumentMethod = 8101, setMethod = 8102;
    {
        SqlConnection& connection = *context->Connection();
        SqlCursor methods(false, &connection);
        for (auto [id, name, type] : {std::tuple{instrumentMethod, "IM", 1}, {setMethod, "SSM", 5}})
            ASSERT_EQ(
                methods.Execute("INSERT INTO METHOD (ID, NAME, TYPE, VERSION, ISCURRENT, CLASS, STORED, "
                                "STOREDBY, BODY) VALUES (:id, :name, :type, 1, 1, 'M', :stored, 'u5', "
                                ":body)",
                                {{"id", qint64(id)},
                                 {"name", QString(name)},
                                 {"type", type},
                                 {"stored", QDateTime::currentDateTime()},
                                 {"body", QByteArray("m")}}),
                0);
        SqlCursor cursor(false, &connection);
        // Sets the instrument method on both of S1's injections. The set's own method is stored on
        // the sample set itself, so the two view-as commands find their methods by different
        // routes.
        ASSERT_EQ(cursor.Execute("UPDATE INJECTION SET INSTMETH_ID = :m WHERE SAMPLESET_ID = :set",
                                 {{"m", qint64(instrumentMethod)}, {"set", qint64(s1)}}),
                  0);
        ASSERT_EQ(cursor.Execute("UPDATE SAMPLESET SET METHOD_ID = :m WHERE ID = :set",
                                 {{"m", qint64(setMethod)}, {"set", qint64(s1)}}),
                  0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    // Both commands end in the same table, so the view type cannot tell them apart; the id of the
    // listed method does. The two injections share one instrument method, and it must be listed
    // once. Back is needed each round to have the sample sets there for the next select.
    for (auto [command, method] : {std::pair{UINT(ID_VIEW_AS_INSTRUMENT_METHODS), instrumentMethod},
                                   {UINT(ID_VIEW_AS_SAMPLE_SET_METHODS), setMethod}}) {
        select({s1});
        const ShownPopup shown = RightClick(*sets, command);
        EXPECT_NE(std::find(shown.viewAs.begin(), shown.viewAs.end(), command), shown.viewAs.end());
        ASSERT_EQ(document()->currentViewType, 3) << command;
        EXPECT_EQ(document()->viewAsKey, CString("METHOD.ID"));
        ProjectBaseTableView* methods = table(3);
        ASSERT_EQ(methods->Table().NumRows(), 1) << command;
        EXPECT_EQ(quint32(methods->GetRowObjectId(methods->Table().GetRow(0))), method);
        projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
        Deliver();
        ASSERT_EQ(document()->currentViewType, 12);
    }
    // S2 ran no stored method: said, and the sample sets stay.
    select({s2});
    RightClick(*sets, ID_VIEW_AS_SAMPLE_SET_METHODS);
    // S2's METHOD_ID was never filled in, so there is nothing to show and the view type stays at
    // 12.
    EXPECT_EQ(said(IDS_VIEWAS_NO_SAMPLE_SET_METHODS), 1);
    EXPECT_EQ(document()->currentViewType, 12);
    Environment::SetTolvane(true);
}

// At the family level every row passes the window's own test; the right to remove sample sets is then
// the user's in the row's project.
TEST_P(SampleSetTableTest, AtTheFamilyLevelASetIsRemovedOnlyWithTheRightInItsProject)
{
    open({35}, "CORLINTH");
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    // At the family level no single project is current, so P is made current for reading S1's
    // state and the family is restored afterwards. The message centre is in the shared database
    // and is read from the family level.
    document()->SwitchToProject("P", 1);
    EXPECT_FALSE(SampleSetDB::IsRemoved(s1));
    document()->GoBackToCorlinth(1);
    EXPECT_EQ(centre(unsigned(IDS_DELETE_SAMPLE_SETS_NO_RIGHT)).size(), 1u);

    // So is a channel.
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    // The channel tab is opened directly and not through a view-as command, so its list is not
    // narrowed to S1. Any channel will do, hence the check for at least one row and the use of the
    // first.
    ASSERT_TRUE(tabs->SwitchToTab(document()->TabIndexOfDbClass(2), FALSE));
    ProjectBaseTableView* channels = table(2);
    ASSERT_NE(channels, nullptr);
    Deliver();
    ASSERT_GT(channels->Table().NumRows(), 0);
    const quint32 channel = quint32(channels->GetRowObjectId(channels->Table().GetRow(0)));
    channels->Table().ClearSelected();
    channels->Table().SelectRow(nullptr, 0, true);
    channels->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    document()->SwitchToProject("P", 1);
    {
        SqlCursor removed(false, ProjectContext::Current()->Connection());
        // A deleted channel keeps its row and is marked in REMOVED, so 0 here means that the
        // deletion was refused.
        ASSERT_EQ(removed.Execute("SELECT REMOVED FROM CHROMATOGRAM WHERE ID = :id", {{"id", qint64(channel)}}),
                  0);
        ASSERT_EQ(removed.Fetch(), 0);
        EXPECT_EQ(removed.Int(0), 0);
    }
    document()->GoBackToCorlinth(1);
    // The refusal for a channel uses the same string as that for a sample set, so it comes second
    // after the one from S1.
    EXPECT_EQ(centre(unsigned(IDS_DELETE_SAMPLE_SETS_NO_RIGHT)).size(), 2u);
}

// A set's results are those of every injection it holds, not only of its last.
TEST_P(SampleSetTableTest, ASampleSetIsViewedAsTheResultsOfAllItsInjections)
{
    open({});
    {
        SqlConnection& connection = *context->Connection();
        SqlCursor cursor(false, &connection);
        // One result for each injection: 8201 on the first and 8202 on the second. If only the
        // last injection were followed, 8201 would be missing from the list.
        for (int n = 0; n < 2; ++n)
            ASSERT_EQ(cursor.Execute("INSERT INTO RESULT (ID, CHROM_ID, INJ_ID, SAMPLESET_ID, RESULT_TYPE, "
                                     "PROCESSED) VALUES (:id, :chrom, :inj, :set, 1, CURRENT_TIMESTAMP)",
                                     {{"id", qint64(8201 + n)},
                                      {"chrom", qint64(s1Channels[n])},
                                      {"inj", qint64(injections[n])},
                                      {"set", qint64(s1)}}),
                      0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    select({s1});
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_RESULTS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 5);
    ProjectBaseTableView* results = table(5);
    std::set<quint32> shown;
    for (int row = 0; row < results->Table().NumRows(); ++row)
        shown.insert(quint32(results->GetRowObjectId(results->Table().GetRow(row))));
    EXPECT_EQ(shown, (std::set<quint32>{8201, 8202}));
}

// Each test above runs once on SQLite and once on PostgreSQL, so SQL written in these tests has to
// be valid on both.
INSTANTIATE_TEST_SUITE_P(Backends, SampleSetTableTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
