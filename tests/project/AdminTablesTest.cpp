// The tables of sign-offs, view filters, custom fields and the audit trail: sign-offs paged results
// first, view filters named by their table and deleted by their owner, custom fields deleted with their
// column and audit record, and the audit trail viewed as, written out, backed up and purged.
#include "ProjectWindowSupport.h"

#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <base/data/AuditChain.h>
#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <base/ui/SignOffDlg.h>
#include <dialogs/AuditPurgeAccountCheck.h>
#include <dialogs/PurgeAuditRecord.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CFileDialog.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/CustomFields.h>
#include <model/data/ViewAsSet.h>
#include <project/DeleteItemMessageBox.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectAuditTrailTableView.h>
#include <project/tables/ProjectCustomFieldTableView.h>
#include <project/tables/ProjectSignOffTableView.h>
#include <project/tables/ProjectViewfilterTableView.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <resources/handoff_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>
#include <set>
#include <tests/framework-automation/PeerProcess.h>

namespace projecttest {
namespace {

// Runs the project window as user u6 on a database prepared by the test. A test sets seed, then
// calls open(), which creates the user, logs on, seeds, builds the window and installs the modal
// hook; show() then switches to a table. Dialogs raised by a command are answered inside that
// command by answer(), so chosenPath and textBackup must be set before it is given.
class AdminTablesTest : public ProjectWindowTest
{
protected:
    // u6 in P holds the rights these tables ask for (0 purge, 2 edit fields, 62 audit trail, 65 remove
    // fields) unless `rights` says otherwise.
    void open(std::set<int> rights = {0, 2, 3, 4, 39, 62, 65})
    {
        {
            // The user, its type and its grant have to exist before LogOn(). The inner block
            // closes this separate connection first, so that it holds nothing open while the
            // window works on its own.
            std::unique_ptr<SqlConnection> shared;
            ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
            ASSERT_EQ(User::CreateUserType(*shared, "Curator", rights), 0);
            ASSERT_EQ(User::Create(*shared, "u6", "u6", "Curator", Password(kUserPassword)), 0);
            ASSERT_EQ(User::GrantProject(*shared, "u6", "P"), 0);
        }
        LogOn("u6", "P");
        // Seeding runs on the connection the window will use, after log-on and before the window
        // is built, so the tables find the rows when they first load. The commit then keeps them
        // if a later command rolls back.
        if (seed)
            seed(*context->Connection());
        ASSERT_EQ(context->Connection()->Commit(), 0);
        CreateShell();
        BrowseProject();
        ASSERT_NE(document(), nullptr);
        InstallSignOffPrompt();
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
    }

    // Finds the kind of dialog by trying one cast after another and plays the user's part in it. A
    // window of any other kind passes through unanswered, so a new dialog in these commands needs
    // a branch here.
    void answer(CWnd& modal)
    {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            // The low four bits of a message box's type hold its button set and the higher ones
            // its icon and default button. A question box of type 0x24 gives 4, MB_YESNO, and is
            // answered Yes; other sets get OK.
            box->Answer((box->GetType() & 0xF) == MB_YESNO ? IDYES : IDOK);
        } else if (auto* confirm = dynamic_cast<DeleteItemMessageBox*>(&modal)) {
            confirm->EndDialog(DeleteItemMessageBox::kDelete);
        } else if (auto* signature = dynamic_cast<SignOffDlg*>(&modal)) {
            // Counted so that a test can tell one request for a signature from none or several.
            ++signatures;
            signature->SetDlgItemText(IDC_SIGNOFF_COMMENT, "Archived");
            signature->SetDlgItemText(IDC_SIGNOFF_PASSWORD, kUserPassword);
            signature->SendMessage(WM_COMMAND, IDOK, 0);
        } else if (auto* files = dynamic_cast<CFileDialog*>(&modal)) {
            // The path is read when the dialog appears, so a test has to set chosenPath before the
            // command that asks for a file.
            ASSERT_TRUE(files->Choose(chosenPath.toUtf8().constData()));
        } else if (auto* account = dynamic_cast<AuditPurgeAccountCheck*>(&modal)) {
            // The purge asks for an account of its own; the administrator's is given here while u6
            // stays logged on.
            account->SetDlgItemText(IDC_PURGE_ACCOUNT_NAME, "admin");
            account->SetDlgItemText(IDC_PURGE_ACCOUNT_PASSWORD, testdb::kAdminPassword);
            account->SendMessage(WM_COMMAND, IDOK, 0);
        } else if (auto* purge = dynamic_cast<PurgeAuditRecord*>(&modal)) {
            // The purge tests date their records around this day: those of 1 and 2 July 2005 go,
            // that of 4 July stays. Changing it means changing their seeds too.
            purge->SetDlgItemText(IDC_PURGE_DATE, "2005-07-03");
            purge->CheckRadioButton(IDC_PURGE_BACKUP_BINARY, IDC_PURGE_BACKUP_TEXT,
                                    textBackup ? IDC_PURGE_BACKUP_TEXT : IDC_PURGE_BACKUP_BINARY);
            purge->SendMessage(WM_COMMAND, IDOK, 0);
        }
    }

    // Switches the document to a table and returns its view, or null if the tab holds another
    // kind. The numbers used here are 12 for sample sets, 19 for view filters, 21 for custom
    // fields, 22 for the audit trail and 34 for sign-offs. The current type is checked after
    // Deliver(), once the switch has gone through.
    ProjectBaseTableView* show(int viewType)
    {
        document()->ShowViewAs(nullptr, viewType);
        Deliver();
        EXPECT_EQ(document()->currentViewType, viewType);
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }
    // Reads the rows the table holds at the moment, so with paging it returns the current page and
    // not the full listing.
    std::vector<CString> column(ProjectBaseTableView& view, int fieldId) const
    {
        std::vector<CString> out;
        for (int row = 0; row < view.Table().NumRows(); ++row)
            out.push_back(view.Table().GetCellText(row, fieldId));
        return out;
    }
    // Compares whole texts with the bare resource string. A message with arguments filled in would
    // not match; those are compared through Resources::format() instead.
    int said(kw::res::StringId id) const
    {
        return int(std::count(messages.begin(), messages.end(), Resources::string(id)));
    }
    // Takes ids from the database's own counter, so that seeded rows do not collide with rows the
    // program adds later.
    static quint32 nextId(SqlConnection& connection)
    {
        quint32 id = 0;
        EXPECT_EQ(connection.NextId(id), 0);
        return id;
    }
    // Static, because the seeds call it from lambdas that receive a connection and do not capture
    // the fixture. A failure prints the statement.
    static void run(SqlConnection& connection, const QString& sql,
                    std::initializer_list<std::pair<const char*, QVariant>> binds = {})
    {
        SqlCursor cursor(false, &connection);
        ASSERT_EQ(cursor.Execute(sql, binds), 0) << sql.toStdString();
    }
    // The trail holds only these records, each dated as given (UTC).
    static void replaceTrail(SqlConnection& connection,
                             const std::vector<std::pair<QString, QString>>& records)
    {
        // Whatever the set-up has already written to the trail is removed first, so that later
        // counts rest on the seeded records.
        run(connection, "DELETE FROM AUDITTRAIL");
        for (const auto& [dated, key] : records)
            run(connection,
                "INSERT INTO AUDITTRAIL (ID, DATED, ACTION, USR, TEXT1, KEY) VALUES (:id, :dated, 156, 'u6', "
                "'seeded', :key)",
                {{"id", qint64(nextId(connection))}, {"dated", dated}, {"key", key}});
    }
    // The condition is pasted into the statement as it stands, so text in it must bring its own
    // quotes.
    int trailCount(const QString& where = "1 = 1") const
    {
        SqlCursor cursor(false, context->Connection());
        EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE " + where), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return int(cursor.Int(0));
    }

    // Has to be assigned before open(), which runs it once; left empty, nothing is seeded. A seed
    // that captures locals by reference fills them during open(), so they can be read after it.
    std::function<void(SqlConnection&)> seed;
    // Removed with the fixture, together with the backups and text files written into it.
    QTemporaryDir folder;
    QString chosenPath;
    bool textBackup = false;
    int signatures = 0;
};

TEST_P(AdminTablesTest, SignOffsOfResultsComeBeforeThoseOfValidationResultsAcrossPages)
{
    seed = [](SqlConnection& connection) {
        // Interleaved in time, so that only the two passes put the results' sign-offs first.
        for (int i = 0; i < 8; ++i) {
            // The records 1, 3 and 5 become validation results (51) and the other five results
            // (4). S7 is a result on purpose: it was written last, so plain time order would put a
            // 4 at the very end.
            const int kind = i % 2 == 1 && i < 7 ? 51 : 4;
            run(connection,
                "INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID, OBJNAME) VALUES (:id, "
                "CURRENT_TIMESTAMP, "
                "'u6', :kind, 1, :name)",
                {{"id", qint64(nextId(connection))}, {"kind", kind}, {"name", QString("S%1").arg(i)}});
        }
        // A method's signature belongs to no row here.
        run(connection,
            "INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID, OBJNAME) VALUES (:id, CURRENT_TIMESTAMP, "
            "'u6', 2, 1, 'Method')",
            {{"id", qint64(nextId(connection))}});
    };
    open();
    ProjectBaseTableView* table = show(34);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->SetRowsPerPage(4), 0);
    // Five results and three validation results in pages of four: the first page is filled by
    // results alone, and the second begins with the fifth result before the three of kind 51. The
    // change of kind therefore falls inside a page, where the two passes have to join without a
    // gap or a repeat.
    EXPECT_EQ(column(*table, 24914), (std::vector<CString>{"4", "4", "4", "4"}));
    ASSERT_EQ(table->NextPage(), 0);
    EXPECT_EQ(column(*table, 24914), (std::vector<CString>{"4", "51", "51", "51"}));

    auto* signOffs = dynamic_cast<ProjectSignOffTableView*>(table);
    // The state depends on the selection, so a row is selected before it is asked for. 1 means
    // offered and 0 greyed.
    table->Table().SelectRow(nullptr, 0, true);
    EXPECT_EQ(signOffs->ViewReportsState(), 1);
    // The flag is set by hand, which avoids a real hand-off, and put back before the next check so
    // that each refusal has one cause.
    document()->busy = 1;
    EXPECT_EQ(signOffs->ViewReportsState(), 0) << "while a hand-off runs";
    document()->busy = 0;
    document()->dataSelectionMode = 1;
    EXPECT_EQ(signOffs->ViewReportsState(), 0) << "greyed, not hidden, in data-selection mode";
    document()->dataSelectionMode = 0;
}

// The sign-offs' stored reports reach the report viewer from the menu; the menu offers no deletion,
// copy or lock, and views sign-offs as their six targets.
TEST_P(AdminTablesTest, SignOffReportsGoToTheReportViewerFromTheMenu)
{
    // The report viewer is reached over the session bus, so without one the test is skipped and
    // not failed.
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    seed = [](SqlConnection& connection) {
        for (int i = 0; i < 2; ++i)
            run(connection,
                "INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID, OBJNAME) VALUES (:id, "
                "CURRENT_TIMESTAMP, "
                "'u6', 4, 1, 'R')",
                {{"id", qint64(nextId(connection))}});
    };
    open();
    context->GetProject()->auditTrail = true;
    // The recorder stands in for the report viewer and prints each call it receives. Waiting for
    // "ready" makes sure it can be reached before the menu command calls it.
    kwtest::PeerProcess viewer({"recorder", "Fenwise", "ReportViewer", "", "P", "u6"});
    ASSERT_EQ(viewer.nextLine(), "ready");
    ProjectBaseTableView* table = show(34);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Table().NumRows(), 2);
    table->Table().SelectAllRows();
    // Without a command RightClick() just reports what the menu held; given one, as further down,
    // it also chooses it.
    const ShownPopup shown = RightClick(*table);
    ASSERT_TRUE(shown.shown);
    EXPECT_TRUE(shown.Has(ID_PROJECT_VIEW_REPORTS));
    for (UINT absent : {UINT(ID_TABLE_DELETE_ROWS), UINT(ID_PROJECT_COPY_TO_PROJECT), UINT(ID_PROJECT_LOCK),
                        UINT(ID_PROJECT_REVIEW), UINT(ID_PROJECT_REPORT)})
        EXPECT_FALSE(shown.Has(absent)) << absent;
    // Compared as a set, so the order of the entries in the menu does not matter, while a missing
    // or an additional target still fails.
    EXPECT_EQ(std::set<UINT>(shown.viewAs.begin(), shown.viewAs.end()),
              (std::set<UINT>{ID_VIEW_AS_RESULTS, ID_VIEW_AS_AUDIT_TRAIL, ID_VIEW_AS_REPORT_METHODS,
                              ID_VIEW_AS_VALIDATION_METHODS, ID_VIEW_AS_VALIDATION_RESULTS,
                              ID_VIEW_AS_VALIDATION_STUDIES}));

    RightClick(*table, ID_PROJECT_VIEW_REPORTS);
    EXPECT_TRUE(messages.empty());
    // The ids are gathered in row order, because the viewer has to get them in the order listed.
    // Rows with ids 12 and 13 would give "ShowRpts 31 12,13".
    QStringList ids;
    for (int row = 0; row < 2; ++row)
        ids.append(QString::number(table->GetRowObjectId(table->Table().GetRow(row))));
    EXPECT_EQ(viewer.nextLine(), "ShowRpts 31 " + ids.join(',').toUtf8());
    EXPECT_EQ(viewer.nextLine(), "SetVisible true");

    // A sign-off names no report method here: said, and the sign-offs stay.
    RightClick(*table, ID_VIEW_AS_REPORT_METHODS);
    EXPECT_EQ(said(IDS_VIEWAS_NO_REPORT_METHODS), 1);
    EXPECT_EQ(document()->currentViewType, 34);

    // The tab is enabled but never shows checked.
    struct Probe : CCmdUI
    {
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int check) override { checked = check; }
        BOOL enabled = -1;
        int checked = -1;
    } probe;
    probe.m_nID = ID_VIEW_SIGN_OFFS;
    probe.DoUpdate(table, FALSE);
    EXPECT_EQ(probe.enabled, TRUE);
    // Anything but 1 will do: the handler may uncheck the item or leave its check mark alone.
    EXPECT_NE(probe.checked, 1);
    EXPECT_TRUE(viewer.finish());
}

// A double-click whose client action the sign-offs cannot serve says so; viewing the reports of no
// selected sign-off asks first, and No hands nothing on.
TEST_P(AdminTablesTest, SignOffsRefuseActionsTheyCannotServeAndAskBeforeViewingNothing)
{
    seed = [](SqlConnection& connection) {
        run(connection,
            "INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID, OBJNAME) VALUES (:id, CURRENT_TIMESTAMP, "
            "'u6', 4, 1, 'R')",
            {{"id", qint64(nextId(connection))}});
    };
    open();
    auto* signOffs = dynamic_cast<ProjectSignOffTableView*>(show(34));
    ASSERT_NE(signOffs, nullptr);
    ASSERT_EQ(signOffs->Table().NumRows(), 1);
    signOffs->Table().SelectRow(nullptr, 0, true);
    for (int action : {2, 4, 5}) {
        SCOPED_TRACE(action);
        // Cleared on each turn, so the comparison below proves exactly one message for each
        // double-click.
        messages.clear();
        document()->action = action;
        signOffs->DoubleClick(0, 0);
        EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_ACTION_NOT_OFFERED)});
    }
    document()->action = 0;

    messages.clear();
    // Replaces the hook set by open(). That one answers question boxes with Yes, which would let
    // the viewing go on; here the answer has to be No.
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDNO);
        }
    });
    // The row selected for the double-clicks must be let go first, or there would be something to
    // view and no question.
    signOffs->Table().ClearSelected();
    EXPECT_FALSE(signOffs->ViewReportsOfSelection());
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_HANDOFF_NOTHING_SELECTED)});
    // A refusal must not leave the document marked busy, since that greys the view-reports
    // command, as the paging test shows.
    EXPECT_EQ(document()->busy, 0);
}

TEST_P(AdminTablesTest, ViewFiltersShowTheirTablesNameAndOnlyTheirOwnerDeletesThem)
{
    seed = [](SqlConnection& connection) {
        // The first entry spells out its type and the others are built to match it. Two filters
        // belong to the sample-set table, one of them to another user; type 99 belongs to no
        // table.
        for (auto [type, name, owner] :
             {std::tuple{12, "Mine", "u6"}, {12, "Theirs", "u2"}, {99, "Odd", "u6"}}) {
            ViewFilter filter;
            filter.Type = type;
            filter.name = name;
            filter.owner = owner;
            filter.columns = {30352};
            ASSERT_EQ(filter.Store(connection), 0);
        }
    };
    // Privilege 0 is left out of the usual set, so u6 has nothing but ownership to rely on when
    // deleting a filter.
    open({2, 3, 4, 39, 62, 65});
    // The sample-set table offers the filter that is about to go.
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    // The combo box belongs to the frame and not to a table, so this pointer still serves after
    // the switches to other tables.
    auto* combo = static_cast<CComboBox*>(projectFrame()->GetFilterBar().GetDlgItem(IDC_FILTER_COMBO));
    ASSERT_NE(combo, nullptr);
    // FindStringExact() returns -1 when the text is absent, so any index from 0 up means the
    // filter is offered.
    EXPECT_GE(combo->FindStringExact(-1, "Mine"), 0);
    auto* filters = dynamic_cast<ProjectViewfilterTableView*>(show(19));
    ASSERT_NE(filters, nullptr);
    const std::vector<CString> names = column(*filters, 30312);
    const std::vector<CString> types = column(*filters, 30313);
    ASSERT_EQ(names.size(), 3u);
    // The rows are recognised by name, so the test does not depend on how the table sorts them.
    for (size_t row = 0; row < names.size(); ++row) {
        SCOPED_TRACE(names[row].toQString().toStdString());
        if (names[row] == "Odd")
            EXPECT_FALSE(filters->Table().Model()->hasData(int(row), 30313)) << "type 99 has no table here";
        else
            EXPECT_EQ(types[row], Resources::string(IDS_TAB_SAMPLE_SETS));
    }
    // "Odd" stays unselected. Of the two that are selected, one can go and one is refused, which
    // exercises a deletion that succeeds in part.
    for (size_t row = 0; row < names.size(); ++row)
        if (names[row] == "Theirs" || names[row] == "Mine")
            filters->Table().SelectRow(nullptr, int(row), true);
    // The other tables hear of the one filter that went once.
    struct HintCounter : CView
    {
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, uint32_t hint, CObject*) override { seen += hint == 0xE2D25462 ? 1 : 0; }
        int seen = 0;
    } counter;
    document()->AddView(&counter);
    filters->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    // The counter is a local, so it has to be taken off the document before it goes out of scope.
    document()->RemoveView(&counter);
    EXPECT_EQ(counter.seen, 1);
    // The refusal names the filter and its owner and comes first; the closing message, that some
    // were kept, follows once the selection has been gone through.
    EXPECT_EQ(messages, (std::vector<CString>{Resources::format(IDS_VIEW_FILTER_NOT_OWNED, CString("Theirs"),
                                                                CString("u2")),
                                              Resources::string(IDS_DELETE_SOME_KEPT)}));
    std::vector<CString> stored;
    ASSERT_EQ(ViewFilter::Names(*context->Connection(), 12, stored), 0);
    EXPECT_EQ(stored, (std::vector<CString>{"Theirs"}));
    int type = 0;
    CString name;
    // The view remembers the type of the filter it handled last, and both selected filters have
    // type 12, whichever of them came last.
    filters->GetLastFilter(type, name);
    EXPECT_EQ(type, 12);
    // The sample-set table is shown again, so the list checked is the one offered after the
    // deletion.
    show(12);
    EXPECT_LT(combo->FindStringExact(-1, "Mine"), 0) << "the sample-set table offers it no more";
}

TEST_P(AdminTablesTest, DeletingACustomFieldAuditsItAndItsColumnLeavesTheTables)
{
    // Filled in by the seed during open(), so the id of the new field is known to the checks that
    // follow.
    FieldDef added;
    seed = [&added](SqlConnection& connection) {
        ASSERT_EQ(CustomFields::Add(connection, QString(), CustomFields::KindSampleSet, "Batch",
                                    FieldTypeCString, 20, 0, added),
                  0);
        // Written straight into the table, which lets the test fix the id at 80. It is the field
        // that the deletion must leave alone.
        run(connection,
            "INSERT INTO CUSTOMFIELD (ID, KIND, NAME, TYPE, SIZE1) VALUES (80, 8, 'System', 9, 10)");
        run(connection, "INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, 'Set A')",
            {{"id", qint64(nextId(connection))}});
    };
    open();
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    // The new field has to show as a column first; otherwise its absence at the end would prove
    // nothing.
    EXPECT_TRUE(sets->Table().Model()->ColumnOf(added.id) >= 0);
    auto* fields = dynamic_cast<ProjectCustomFieldTableView*>(show(21));
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->Table().NumRows(), 2);
    fields->Table().SelectAllRows();
    // 2 means the command is not offered at all, unlike 0, which greys it: editing takes exactly
    // one field.
    EXPECT_EQ(fields->EditCustomFieldState(), 2) << "two rows selected";
    fields->Table().ClearSelected();
    fields->Table().SelectRow(nullptr, 0, true);
    EXPECT_EQ(fields->EditCustomFieldState(), 1);

    // A protected and a deletable field are selected together. The refusal of one must not stop
    // the other, so both messages are expected once.
    fields->Table().SelectAllRows();
    fields->DeleteSelectedFields();
    EXPECT_EQ(said(IDS_CUSTOM_FIELD_PROTECTED), 1) << "field 80 is the system's";
    EXPECT_EQ(said(IDS_CUSTOM_FIELDS_DELETED), 1);
    FieldDefs left;
    ASSERT_EQ(CustomFields::List(*context->Connection(), QString(), CustomFields::KindSampleSet, left), 0);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().title, "System");
    // The definition carries the new field's id as a negative number, while the audit key is made
    // from the positive one: an id of -81 would look for the key of 81.
    EXPECT_EQ(trailCount(QString("ACTION = 8 AND KEY = '%1'")
                             .arg(AuditorBase::MakeCustomFieldRecordKey(quint32(-added.id)).toQString())),
              1);
    // The sample-set view is fetched anew, after the deletion, and its model asked again; a
    // negative index means there is no such column.
    sets = show(12);
    EXPECT_LT(sets->Table().Model()->ColumnOf(added.id), 0);
}

// A user who owns none of the selected filters and lacks privilege 0 gets no delete item, yet the Delete
// key goes through the deletion, which refuses each filter by its owner; the menu offers no view-as, and
// open only for one filter.
TEST_P(AdminTablesTest, WithoutTheDeleteItemTheDeleteKeyRefusesEveryFilterOfAnotherOwner)
{
    seed = [](SqlConnection& connection) {
        for (const char* name : {"First", "Second"}) {
            ViewFilter filter;
            filter.Type = 12;
            filter.name = name;
            filter.owner = "u2";
            filter.columns = {30352};
            ASSERT_EQ(filter.Store(connection), 0);
        }
    };
    // The same reduced set of rights as in the test of owners, without privilege 0. Both filters
    // belong to u2, so there is nothing u6 may delete.
    open({2, 3, 4, 39, 62, 65});
    auto* filters = dynamic_cast<ProjectViewfilterTableView*>(show(19));
    ASSERT_NE(filters, nullptr);
    ASSERT_EQ(filters->Table().NumRows(), 2);
    filters->Table().SelectRow(nullptr, 0, true);
    ShownPopup shown = RightClick(*filters);
    ASSERT_TRUE(shown.shown);
    EXPECT_FALSE(shown.Has(ID_TABLE_DELETE_ROWS));
    // Opening depends on the number of filters selected and not on their owner, so it is offered
    // for one of another user's.
    EXPECT_FALSE(shown.Greyed(ID_OPEN_SELECTED_OBJECT));
    EXPECT_TRUE(shown.viewAs.empty());
    filters->Table().SelectAllRows();
    shown = RightClick(*filters);
    EXPECT_TRUE(shown.Greyed(ID_OPEN_SELECTED_OBJECT)) << "two filters";

    EXPECT_EQ(filters->HandleKeyDown(VK_DELETE, 1, 0), 0);
    // Counts the texts that name the owner, one refusal for each filter, so a closing message
    // without a name does not disturb the count.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const CString& text) { return text.Find("u2") >= 0; }),
              2);
    std::vector<CString> stored;
    ASSERT_EQ(ViewFilter::Names(*context->Connection(), 12, stored), 0);
    EXPECT_EQ(stored.size(), 2u);
}

// One field opens in the configuration manager, from the menu as from the edit command; two selected
// leave the edit item out of the menu.
TEST_P(AdminTablesTest, AFieldIsEditedInTheConfigurationManager)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    FieldDef added;
    seed = [&added](SqlConnection& connection) {
        ASSERT_EQ(CustomFields::Add(connection, QString(), CustomFields::KindSampleSet, "Batch",
                                    FieldTypeCString, 20, 0, added),
                  0);
        ASSERT_EQ(CustomFields::Add(connection, QString(), CustomFields::KindSampleSet, "Lot",
                                    FieldTypeCString, 20, 0, added),
                  0);
    };
    open();
    context->GetProject()->auditTrail = true;
    auto* fields = dynamic_cast<ProjectCustomFieldTableView*>(show(21));
    ASSERT_NE(fields, nullptr);
    ASSERT_EQ(fields->Table().NumRows(), 2);
    fields->Table().SelectAllRows();
    ShownPopup shown = RightClick(*fields);
    EXPECT_FALSE(shown.Has(ID_OPEN_SELECTED_OBJECT)) << "two fields";
    EXPECT_TRUE(shown.Has(ID_TABLE_DELETE_ROWS));
    EXPECT_EQ(shown.viewAs, std::vector<UINT>{ID_VIEW_AS_AUDIT_TRAIL});
    EXPECT_TRUE(shown.viewAsGreyed) << "without privilege 23 the fields are not copied, nor viewed as";

    // Nobody serves the manager: nothing is said, and the command can be given again.
    fields->Table().ClearSelected();
    fields->Table().SelectRow(nullptr, 0, true);
    // The name is read from the row that is selected, so the test need not assume whether "Batch"
    // or "Lot" is listed first.
    const CString field = fields->Table().GetCellText(0, 28782);
    fields->SendMessage(WM_COMMAND, ID_OPEN_SELECTED_OBJECT);
    EXPECT_TRUE(messages.empty());
    // The attempt without a manager has to clear the busy mark again. Otherwise the second
    // attempt, below, would be held back.
    EXPECT_EQ(document()->busy, 0);

    // Started only now, so that the command above found nobody to answer it.
    kwtest::PeerProcess manager({"recorder", "Druscan", "Config", "", "All", "u6"});
    ASSERT_EQ(manager.nextLine(), "ready");
    shown = RightClick(*fields, ID_OPEN_SELECTED_OBJECT);
    EXPECT_FALSE(shown.Greyed(ID_OPEN_SELECTED_OBJECT));
    EXPECT_TRUE(messages.empty());
    // The order is part of the contract: the manager is asked whether it is ready, brought to its
    // view and made visible before it is told which field of project P to edit.
    for (const QByteArray& expected :
         {QByteArray("AreYouReady"), QByteArray("SetView 1"), QByteArray("SetVisible true"),
          "EditCustomField P " + field.toQString().toUtf8()})
        EXPECT_EQ(manager.nextLine(), expected);
    EXPECT_TRUE(manager.finish());
}

TEST_P(AdminTablesTest, AFieldViewedAsAuditTrailListsItsRecordsAndTheTextFileIsReadOnly)
{
    FieldDef added;
    seed = [&added](SqlConnection& connection) {
        ASSERT_EQ(CustomFields::Add(connection, QString(), CustomFields::KindSampleSet, "Batch",
                                    FieldTypeCString, 20, 0, added),
                  0);
        // The key is made just as the deletion test makes it, from the positive form of the
        // field's id.
        const QString key = AuditorBase::MakeCustomFieldRecordKey(quint32(-added.id)).toQString();
        // The second record belongs to a sample set. It is there to be left out, both from the
        // listing and from the text file.
        replaceTrail(connection, {{"2024-01-01 10:00:00", key}, {"2024-01-02 10:00:00", "SAMPLESET:1"}});
    };
    // Privilege 23 is added to the usual rights; without it the view-as menu of the fields stays
    // greyed even with rows selected.
    open({0, 2, 3, 4, 23, 39, 62, 65});
    context->GetProject()->auditTrail = true;
    auto* fields = dynamic_cast<ProjectCustomFieldTableView*>(show(21));
    ASSERT_NE(fields, nullptr);
    EXPECT_TRUE(RightClick(*fields).viewAsGreyed) << "nothing selected to copy";
    fields->Table().SelectRow(nullptr, 0, true);
    EXPECT_FALSE(RightClick(*fields).viewAsGreyed);
    RightClick(*fields, ID_VIEW_AS_AUDIT_TRAIL);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 22);
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    // Fetched by hand and not through show(), which would switch the table itself and hide whether
    // the menu command had done so.
    auto* trail =
        dynamic_cast<ProjectAuditTrailTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(22)));
    ASSERT_NE(trail, nullptr);
    ASSERT_EQ(trail->Table().NumRows(), 1);

    // The trail's menu: no deletion, copy or view-as; its file commands wait while a query runs.
    const ShownPopup shown = RightClick(*trail);
    ASSERT_TRUE(shown.shown);
    EXPECT_TRUE(shown.viewAs.empty());
    for (UINT absent : {UINT(ID_TABLE_DELETE_ROWS), UINT(ID_EDIT_COPY), UINT(ID_PROJECT_REVIEW)})
        EXPECT_FALSE(shown.Has(absent)) << absent;
    struct Probe : CCmdUI
    {
        void Enable(BOOL on) override { enabled = on; }
        BOOL enabled = -1;
    };
    context->GetProject()->auditTrail = true;
    // Running comes first and idle last, so the loop leaves the document idle for the export that
    // follows.
    for (int running : {1, 0})
        for (UINT command : {UINT(ID_AUDIT_PURGE), UINT(ID_AUDIT_BACKUP), UINT(ID_AUDIT_WRITE_TEXT)}) {
            document()->queryRunning = running;
            // A new probe for each command, so a state left over from the previous one cannot pass
            // for an answer.
            Probe probe;
            probe.m_nID = command;
            probe.DoUpdate(trail, FALSE);
            EXPECT_EQ(probe.enabled, running ? FALSE : TRUE) << command << " running " << running;
        }

    // The signature asked first names the trail's last record: it signs the trail as it stood.
    context->GetProject()->signOffPassword = true;
    // Read before the export, because the export adds a record of its own to the trail and the
    // last one would then be another.
    quint32 last = 0;
    QString lastHash;
    ASSERT_EQ(AuditChain::LastRecord(*context->Connection(), last, lastHash), 0);
    chosenPath = folder.filePath("trail.txt");
    ASSERT_TRUE(trail->ExportAuditTrailText());
    EXPECT_EQ(signatures, 1);
    {
        SqlCursor signature(false, context->Connection());
        // Among the sign-offs, object type 9 marks the audit trail. The signed object is the
        // record that was last before the export.
        ASSERT_EQ(signature.Execute("SELECT OBJID, OBJVERSION FROM SIGNOFF WHERE OBJTYPE = 9"), 0);
        ASSERT_EQ(signature.Fetch(), 0);
        EXPECT_EQ(signature.Int(0), qint64(last));
        EXPECT_EQ(signature.Int(1), 0);
    }
    EXPECT_TRUE(trail->Table().GetSelectedRows().empty()) << "the earlier, empty, selection";
    QFile file(chosenPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The trail holds two seeded records and the listing one of them. A single match shows that
    // the file follows the listing and not the whole trail.
    EXPECT_EQ(file.readAll().count("seeded"), 1);
    // The mask keeps just the three write bits; none may be set, and the read bits are left out of
    // the comparison.
    EXPECT_EQ(QFile::permissions(chosenPath) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions())
        << "read-only";
    // The seeded records carry action 156 as well, so it takes the file's path in TEXT2 to pick
    // out the record of the export.
    EXPECT_EQ(trailCount("ACTION = 156 AND TEXT2 = '" + chosenPath + "'"), 1);
}

TEST_P(AdminTablesTest, ASampleSetViewedAsAuditTrailListsTheRecordsCarryingItsKey)
{
    quint32 set = 0;
    seed = [&set](SqlConnection& connection) {
        // The id is handed out to the test through the captured reference, and the same number
        // goes into the row and into the key, which ties the records to the set.
        set = nextId(connection);
        run(connection, "INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, 'Set A')", {{"id", qint64(set)}});
        const QString key = AuditorBase::MakeSampleSetRecordKey(set).toQString();
        // The middle record's key begins with the word for sample sets but names another one. It
        // must be left out, so two of the three are listed; a match on the prefix would give
        // three.
        replaceTrail(connection, {{"2024-01-01 10:00:00", key},
                                  {"2024-01-02 10:00:00", "SAMPLESET:other"},
                                  {"2024-01-03 10:00:00", key}});
    };
    open();
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->Table().NumRows(), 1);
    sets->Table().SelectRow(nullptr, 0, true);
    // Sent as a plain command and not chosen from the popup menu, so this path works without the
    // menu as well.
    sets->SendMessage(WM_COMMAND, ID_VIEW_AS_AUDIT_TRAIL);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 22);
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* trail = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(22)));
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->Table().NumRows(), 2);
}

TEST_P(AdminTablesTest, PurgeBacksUpThenRemovesOnlyRecordsBeforeTheDay)
{
    seed = [](SqlConnection& connection) {
        // With the purge date of 3 July, the first two records are before the day and go, and the
        // third stays. The keys "old" and "new" let the counts below tell them apart.
        replaceTrail(
            connection,
            {{"2005-07-01 10:00:00", "old"}, {"2005-07-02 12:00:00", "old"}, {"2005-07-04 10:00:00", "new"}});
    };
    open();
    auto* trail = dynamic_cast<ProjectAuditTrailTableView*>(show(22));
    ASSERT_NE(trail, nullptr);
    chosenPath = folder.filePath("trail.maa");
    // The order the person sees: the records to go listed, the backup's file chosen, the purge's answer.
    std::vector<CString> steps;
    struct PreviewRecorder : CView
    {
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, uint32_t hint, CObject* object) override
        {
            // Read() yields nothing for the other hints, so just the preview that announces which
            // records will go is noted.
            if (const auto* preview = projecthint::kCustomFields.Read(hint, object))
                steps->push_back("preview " + preview->value);
        }
        // A local class cannot use the function's variables, so the list reaches it through this
        // pointer, which must be set before the view is added.
        std::vector<CString>* steps = nullptr;
    } recorder;
    recorder.steps = &steps;
    document()->AddView(&recorder);
    // Notes the step and then passes the window on to answer(), so the dialogs are still filled
    // in. The account, date and signature dialogs are answered but not listed.
    AfxSetModalHook([this, &steps](CWnd& modal) {
        if (dynamic_cast<CFileDialog*>(&modal) != nullptr)
            steps.push_back("backup");
        else if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
            steps.push_back(box->GetText());
        answer(modal);
    });
    trail->OnPurgeAuditTrail();
    document()->RemoveView(&recorder);
    // The backup stands before the closing message and the preview before both, so the user sees
    // what will go before choosing where to keep it.
    EXPECT_EQ(steps, (std::vector<CString>{
                         "preview " + ProjectAuditTrailTableView::PurgePreviewCondition(QDate(2005, 7, 3)), "backup",
                         Resources::format(IDS_AUDIT_PURGED, Resources::string(IDS_AUDIT_BACKUP_BINARY),
                                           Resources::string(IDS_AUDIT_PURGE_CAPTION))}));
    EXPECT_EQ(trailCount("KEY = 'old'"), 0);
    EXPECT_EQ(trailCount("KEY = 'new'"), 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), Resources::format(IDS_AUDIT_PURGED, Resources::string(IDS_AUDIT_BACKUP_BINARY),
                                                 Resources::string(IDS_AUDIT_PURGE_CAPTION)));
    AuditorBase::BackupManifest manifest;
    std::vector<StoredAuditRecord> backedUp;
    // The file is read back with the program's own reader: the two purged records must be in it,
    // and the one that stays must not.
    ASSERT_EQ(AuditorBase::ReadBackup(chosenPath, manifest, backedUp), 0);
    EXPECT_EQ(backedUp.size(), 2u);
    // The preview filters the listing for the time of the purge. That filter has to be gone
    // afterwards, or the user would keep looking at an empty table.
    EXPECT_TRUE(trail->GetViewFilter().cells.empty()) << "the full listing returns";
}

TEST_P(AdminTablesTest, ATextBackupBeforeAPurgeHoldsEveryRecordNotOnlyThePageListed)
{
    seed = [](SqlConnection& connection) {
        std::vector<std::pair<QString, QString>> records;
        // The records are a second apart, with minutes and seconds derived from i: the last, i =
        // 249, falls at 10:04:09. All of them come before the purge date.
        for (int i = 0; i < 250; ++i)
            records.emplace_back(
                QString("2005-06-01 10:%1:%2").arg(i / 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')),
                "old");
        // Later than the purge date, so this one must neither be written to the file nor be
        // removed.
        records.emplace_back("2005-08-01 10:00:00", "new");
        replaceTrail(connection, records);
    };
    open();
    auto* trail = dynamic_cast<ProjectAuditTrailTableView*>(show(22));
    ASSERT_NE(trail, nullptr);
    // The records fill two and a half pages of 100, so a backup made from the page shown would
    // stop at 100.
    ASSERT_EQ(trail->SetRowsPerPage(100), 0);
    // Has to be set before the purge starts, because answer() reads it when it picks the kind of
    // backup.
    textBackup = true;
    chosenPath = folder.filePath("trail.txt");
    trail->OnPurgeAuditTrail();
    QFile file(chosenPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line for the heading and one for each of the 250 records; a 252nd line would mean that
    // the August record had been included.
    EXPECT_EQ(file.readAll().count('\n'), 251) << "a heading and the 250 records";
    EXPECT_EQ(trailCount("KEY = 'old'"), 0);
}

TEST_P(AdminTablesTest, APurgeTheDatabaseRefusesIsReportedAndNothingIsRemoved)
{
    seed = [](SqlConnection& connection) { replaceTrail(connection, {{"2005-07-01 10:00:00", "old"}}); };
    open();
    // Another writer holds the trail: the purge's deletion fails.
    SqlCursor refuse(false, context->Connection());
    // In both databases the deletion itself has to fail. SQLite aborts it in a trigger; PostgreSQL
    // puts a division by zero in its place, since a rule that merely did nothing would report
    // success.
    if (GetParam() == testdb::Backend::SQLite)
        ASSERT_EQ(refuse.Execute("CREATE TRIGGER KEEP_TRAIL BEFORE DELETE ON AUDITTRAIL BEGIN SELECT "
                                 "RAISE(ABORT, 'kept'); END"),
                  0);
    else
        ASSERT_EQ(refuse.Execute("CREATE RULE KEEP_TRAIL AS ON DELETE TO AUDITTRAIL DO INSTEAD SELECT 1/0"),
                  0);
    // Committed, so that the obstacle outlasts a rollback by the purge, and the check below cannot
    // pass because it had vanished.
    ASSERT_EQ(context->Connection()->Commit(), 0);
    auto* trail = dynamic_cast<ProjectAuditTrailTableView*>(show(22));
    ASSERT_NE(trail, nullptr);
    chosenPath = folder.filePath("trail.maa");
    trail->OnPurgeAuditTrail();
    EXPECT_EQ(trailCount("KEY = 'old'"), 1);
    // None of the messages may speak of the purge as done, yet something must have been said,
    // which the last check makes sure of.
    EXPECT_EQ(
        std::count_if(messages.begin(), messages.end(),
                      [](const CString& text) { return text.Find("purge") >= 0 && text.Find("done") >= 0; }),
        0);
    EXPECT_FALSE(messages.empty());
}

TEST(AuditTrailTable, TheFileNameAndThePreviewConditionDoNotDependOnTheUsersDateForm)
{
    const QDateTime at(QDate(2005, 7, 3), QTime(14, 5, 9));
    // The name is built from fixed digits, month before day and year: 3 July 2005 gives 07032005,
    // and nine seconds past 14:05 gives 140509.
    EXPECT_EQ(ProjectAuditTrailTableView::DefaultFileName("P", at), "P_AuditTrail_07032005_140509");
    // An invalid date and time must still give a file name and not fail, even though its parts are
    // meaningless.
    EXPECT_EQ(ProjectAuditTrailTableView::DefaultFileName("", QDateTime()), "AuditTrail_-1-1-001_-1-1-1");
    // The preview asks for what lies before the start of the chosen day, written in ISO form, so 3
    // July itself is not among the records to go.
    EXPECT_EQ(ProjectAuditTrailTableView::PurgePreviewCondition(QDate(2005, 7, 3)),
              CString("<" + AuditorBase::StartOfDay(QDate(2005, 7, 3)).toString(Qt::ISODate)));
}

// Runs the tests of the fixture once for each database, with the backend in the test's name. The
// plain test just above needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(Backends, AdminTablesTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
