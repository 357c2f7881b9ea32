// The group tree beside the page: stored group definitions made unique, renamed in one transaction
// with their audit records, deleted after the question, emptied by an administrator only, and placed on
// the page from the tree.
#include "ReportFixture.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <report/CGroupName.h>
#include <report/CPSFonts.h>
#include <report/CPSManageDefaults.h>
#include <report/CGrpVw.h>
#include <report/CRptDoc.h>
#include <report/ReportHints.h>
#include <report/SearchDlg.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>
#include <tests/base-data/TestDatabase.h>
#include <views/report/DrawDef.h>
#include <views/report/PgFactory.h>

namespace {

// Drives the real group tree window against a project database, with a modal hook answering the
// message boxes and dialogs a person would see. SetUp joins a document and the view under a plain
// parent window. A test then calls the view and compares what the tree shows, what the definition
// table holds and what the audit trail recorded. `answer` and `onDialog` must be set before the
// call that opens a modal, and `boxes` is read after it. The logged-on user belongs to the shared
// `context`, so a logon inside a test changes the rights for the rest of that test.
class GroupTreeTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // A skip or fatal failure in the base only leaves the base's own SetUp, so it has to be
        // asked for here. Going on would work with a context that was never prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        AfxSetModalHook([this](CWnd& modal) {
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            // Message boxes pass this branch even while `onDialog` is set, so a test can drive a
            // dialog and still have the boxes raised from inside it recorded and answered. Another
            // modal without an `onDialog` fails the assertion below.
            if (box == nullptr && onDialog) {
                onDialog(modal);
                return;
            }
            ASSERT_NE(box, nullptr);
            boxes.push_back(box->GetText());
            // A notice may not accept the answer meant for a question, such as Yes. It is then
            // closed with OK, so that the modal call returns.
            if (!box->Answer(answer))
                box->Answer(IDOK);
        });
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "groups", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400, nullptr, 0));
        document = std::make_unique<CRptDoc>();
        // The document belongs to the unique_ptr. With auto-delete on, removing the last view
        // would make the document delete itself, and `document.reset()` would free it a second
        // time.
        document->m_bAutoDelete = FALSE;
        std::unique_ptr<RptMethod> method = PgFactory::BuildMethod(DbClassResult, {});
        ASSERT_EQ(document->SetMethod(*method), 1);
        view = new CGrpVw; // its window deletes it
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &parent, 1));
        document->AddView(view);
        // There is no frame window here to send the initial update, so the test sends it, after
        // AddView has connected the view with its document.
        view->SendMessage(WM_INITIALUPDATE, 0, 0);
    }
    void TearDown() override
    {
        // The view is null when SetUp stopped early, and the document is then null as well. It is
        // detached before the parent window goes, because destroying the parent deletes the view
        // and the document would keep a dead pointer.
        if (view != nullptr)
            document->RemoveView(view);
        parent.DestroyWindow();
        document.reset();
        ReportFixture::TearDown();
    }

    SqlConnection& db() { return *context->Connection(); }
    static DrawDef peakTable(const char* name = "Peak Table")
    {
        // The group is picked by its position in the host definitions. The placement test below
        // expects it to be a kPeakTable, so reordering that list breaks the tests here.
        return DrawDef::FromGroup(name, PgFactory::HostDefs()[6].group);
    }
    std::vector<CString> storedNames() { return storedNames(db()); }
    // Takes the connection so that the shared scope can be read the same way as the project. The
    // names keep LoadAll's order, and the tests compare whole lists, so they depend on that order
    // too.
    static std::vector<CString> storedNames(SqlConnection& connection)
    {
        std::vector<DrawDef> all;
        EXPECT_EQ(DrawDef::LoadAll(connection, all), 0);
        std::vector<CString> names;
        for (const DrawDef& definition : all)
            names.push_back(definition.name);
        return names;
    }
    // The audit records of an action, as "text1|text2".
    std::vector<QString> audits(int action)
    {
        SqlCursor cursor(false, &db());
        std::vector<QString> found;
        // Sorted by ID so that `front()` is the oldest record and `back()` the newest. An empty
        // second text still leaves the bar, as in "Abc peaks|".
        int rc = cursor.Execute(QStringLiteral("SELECT TEXT1, TEXT2 FROM AUDITTRAIL WHERE ACTION = :action ORDER BY ID"),
                                {{"action", action}});
        // One result code steers both steps: a failed Execute skips the loop, and the first
        // nonzero Fetch ends it with the rows read so far.
        while (rc == 0 && (rc = cursor.Fetch()) == 0)
            found.push_back(cursor.Text(0) + "|" + cursor.Text(1));
        return found;
    }
    void select(const char* name)
    {
        const HTREEITEM item = view->FindStoredItem(name);
        // The assertion leaves this helper, not the test that called it; the selection then stays
        // where it was.
        ASSERT_NE(item, nullptr) << name;
        view->Tree().SelectItem(item);
    }
    // Logs the same context on to the DEMO project as a user without administrator rights. Callers
    // wrap it in ASSERT_NO_FATAL_FAILURE, since a fatal failure in here would not stop them by
    // itself.
    void logOnAsChemist()
    {
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
    }

    // Text put into a dialog's edit as if typed.
    static void type(CWnd& dialog, UINT id, const CString& text)
    {
        dialog.GetDlgItem(id)->SetWindowText(text);
        // The change notification is sent explicitly, with the control's ID and handle as an edit
        // would send them, so that the dialog's own handler runs and updates its buttons.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), LPARAM(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }

    CWnd parent;
    std::unique_ptr<CRptDoc> document;
    // Not owned by the fixture. Null until SetUp gets as far as creating it, which TearDown relies
    // on.
    CGrpVw* view = nullptr;
    // The texts of the message boxes in the order they came up. A test clears the list before it
    // counts the boxes of its next step.
    std::vector<CString> boxes;
    // Read when a box appears, so it can be changed between two calls, or from inside `onDialog`.
    int answer = IDYES;
    std::function<void(CWnd&)> onDialog;
};

TEST(GroupDefinitionNameTest, ATakenNameGetsTheFirstFreeNumberWithinThirtyCharacters)
{
    const std::vector<CString> taken = {"Peak Table", "Peak Table1", CString(QString(30, 'x')),
                                        CString(QString(29, 'x') + "1"), CString(QString(29, 'x') + "2")};
    // Compares without regard to case, which is why "peak table" counts as taken although only
    // "Peak Table" is in the list.
    const auto isTaken = [&](const CString& name) {
        return std::find_if(taken.begin(), taken.end(), [&](const CString& t) { return t.CompareNoCase(name) == 0; }) !=
               taken.end();
    };
    EXPECT_EQ(DrawDef::UniqueName("Chromatogram", isTaken), CString("Chromatogram"));
    // Number 1 is taken, so 2 is the first free one. The result keeps the case that was asked for,
    // not that of the name it collides with.
    EXPECT_EQ(DrawDef::UniqueName("peak table", isTaken), CString("peak table2"));
    // A full name of 30 characters is cut to 29 to make room for the digit. The cut name with 1
    // and with 2 is taken, so it ends in 3.
    EXPECT_EQ(DrawDef::UniqueName(CString(QString(30, 'x')), isTaken), CString(QString(29, 'x') + "3"));
}

TEST_P(GroupTreeTest, PastedDefinitionsAreStoredUnderUniqueNamesAndShownUnderTheirKind)
{
    // Three equal names in one call: each later one has to see the names stored just before it,
    // not merely those the table held at the start.
    const std::vector<CString> stored = view->StoreDefinitions({peakTable(), peakTable(), peakTable()});
    EXPECT_EQ(stored, (std::vector<CString>{"Peak Table", "Peak Table1", "Peak Table2"}));
    EXPECT_EQ(storedNames(), stored);
    // Looked up in lower case on purpose: finding a stored item ignores case as well.
    const HTREEITEM item = view->FindStoredItem("peak table1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(view->Tree().GetItemText(view->Tree().GetParentItem(item)), CString("Peak Table"));
    // One record for each definition stored, not one for the call.
    EXPECT_EQ(audits(DrawDef::kAuditStored).size(), 3u);

    view->RebuildTree();
    EXPECT_NE(view->FindStoredItem("Peak Table2"), nullptr) << "read back from the project";
    // Numbering a duplicate happens without a question, unlike renaming onto a taken name.
    EXPECT_TRUE(boxes.empty());
}

TEST_P(GroupTreeTest, RenameChecksTheLengthAsksBeforeReplacingAndWritesBothAuditRecords)
{
    view->StoreDefinitions({peakTable("Abc peaks"), peakTable("Other")});
    const HTREEITEM item = view->FindStoredItem("Abc peaks");

    // One character over the limit of 30. The name is refused with a notice, and the next line
    // shows that exactly 30 is accepted.
    EXPECT_FALSE(view->RenameDefinition(item, CString(QString(31, 'n'))));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::string(IDS_GROUPS_NAME_TOO_LONG));
    EXPECT_TRUE(view->RenameDefinition(item, CString(QString(30, 'n'))));
    // Back to the first name, through the same item handle: a rename keeps the tree item. These
    // two renames make the first two audit records counted at the end.
    EXPECT_TRUE(view->RenameDefinition(item, "Abc peaks"));

    // Only the letter case changes: the replace question, and Yes keeps one record.
    boxes.clear();
    EXPECT_TRUE(view->RenameDefinition(item, "ABC peaks"));
    // The name collides with the definition's own record because case is ignored, so the question
    // comes even though no other definition is involved.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].Find("ABC peaks") >= 0);
    EXPECT_EQ(storedNames(), (std::vector<CString>{"ABC peaks", "Other"}));
    EXPECT_EQ(view->Tree().GetItemText(item), CString("ABC peaks"));

    // Onto another definition's name: No changes nothing, Yes replaces it.
    answer = IDNO;
    EXPECT_FALSE(view->RenameDefinition(item, "other"));
    EXPECT_EQ(storedNames(), (std::vector<CString>{"ABC peaks", "Other"}));
    answer = IDYES;
    EXPECT_TRUE(view->RenameDefinition(item, "other"));
    EXPECT_EQ(storedNames(), (std::vector<CString>{"other"}));
    // The renamed item is the one that remains; the item of the definition it replaced is gone
    // from the tree.
    EXPECT_EQ(view->FindStoredItem("other"), item);

    const std::vector<QString> renamed = audits(DrawDef::kAuditRenamed);
    // To the long name, back again, the change of case and the replacement make four. The name
    // that was too long and the No left no record.
    ASSERT_EQ(renamed.size(), 4u);
    EXPECT_EQ(renamed.front(), QStringLiteral("Abc peaks|") + QString(30, 'n'));
    EXPECT_EQ(renamed.back(), QStringLiteral("ABC peaks|other"));
}

TEST_P(GroupTreeTest, ARenameWhoseStoreFailsKeepsTheOldNameInTableAndTree)
{
    view->StoreDefinitions({peakTable("Abc peaks")});
    const HTREEITEM item = view->FindStoredItem("Abc peaks");
    // Another workstation stored "Taken" after this tree was filled: the new record cannot be written.
    DrawDef elsewhere = peakTable("Taken");
    // Written straight to the table, so the tree does not know the name and the rename has no
    // reason to ask before replacing.
    ASSERT_EQ(elsewhere.Store(db()), 0);

    EXPECT_FALSE(view->RenameDefinition(item, "Taken"));
    ASSERT_EQ(boxes.size(), 1u) << "the failure is reported";
    // The old record is still there after the failed store, so nothing the rename did to it
    // outlives the failure.
    EXPECT_EQ(storedNames(), (std::vector<CString>{"Abc peaks", "Taken"}));
    EXPECT_EQ(view->Tree().GetItemText(item), CString("Abc peaks"));
    // The definition kept with the tree item must hold the old name too, or a later rename or
    // delete would look for a record that does not exist.
    EXPECT_EQ(view->StoredDefinition(item)->name, CString("Abc peaks"));
    // The audit record shares the fate of the rename: none is left behind for a change that did
    // not happen.
    EXPECT_TRUE(audits(DrawDef::kAuditRenamed).empty());
}

TEST_P(GroupTreeTest, DeleteAsksNeedsTheRightAndIsAudited)
{
    view->StoreDefinitions({peakTable("Abc peaks")});
    select("Abc peaks");
    answer = IDNO;
    // Called with true, the deletion asks first. No returns false and leaves the record in the
    // table.
    EXPECT_FALSE(view->DeleteDefinition(true));
    EXPECT_EQ(storedNames().size(), 1u);
    answer = IDYES;
    EXPECT_TRUE(view->DeleteDefinition(true));
    EXPECT_TRUE(storedNames().empty());
    EXPECT_EQ(view->FindStoredItem("Abc peaks"), nullptr);
    // A single record although the deletion was tried twice: the declined attempt is not audited.
    // The second text is empty.
    EXPECT_EQ(audits(AuditorBase::ObjectRemoved), (std::vector<QString>{"Abc peaks|"}));

    // A built-in kind is no stored definition: nothing to delete.
    view->Tree().SelectItem(view->Tree().GetRootItem());
    EXPECT_FALSE(view->DeleteDefinition(false));
}

TEST_P(GroupTreeTest, OnlyAnAdministratorEmptiesTheTableAfterTheQuestion)
{
    view->StoreDefinitions({peakTable("A"), peakTable("B")});
    ASSERT_NO_FATAL_FAILURE(logOnAsChemist());
    // Emptied here so that the check below speaks of the purge alone, whatever came up earlier.
    boxes.clear();
    EXPECT_FALSE(view->PurgeStoredDefinitions());
    EXPECT_TRUE(boxes.empty()) << "refused without a question";
    EXPECT_EQ(storedNames().size(), 2u);

    const Password password(testdb::kAdminPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
    EXPECT_TRUE(view->PurgeStoredDefinitions());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::string(IDS_GROUPS_PURGE));
    EXPECT_TRUE(storedNames().empty());
    EXPECT_EQ(view->FindStoredItem("A"), nullptr);
    // The whole purge makes one record, and its first text is the number of definitions removed,
    // here 2, instead of their names.
    EXPECT_EQ(audits(AuditorBase::ObjectRemoved), (std::vector<QString>{"2|"}));
}

TEST_P(GroupTreeTest, EnterOnAStoredDefinitionPlacesItsGroupOnThePage)
{
    // A bare view in place of the page. It is told of the placed groups through the document's
    // update hint, the same way the real page would hear of them.
    struct PlacedGroups : CView
    {
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
        {
            // Read gives null for other hints, so unrelated updates leave `placed` as it was.
            if (auto* groups = reporthint::kPlaceGroups.Read(lHint, pHint))
                placed = groups->value;
        }
        std::vector<RptGrp> placed;
    };
    PlacedGroups page;
    document->AddView(&page);
    DrawDef definition = peakTable("Abc peaks");
    // Set on this definition so that the check below can tell that the stored group's own settings
    // reach the page.
    definition.group.fontPoints = 12;
    view->StoreDefinitions({definition});
    select("Abc peaks");
    EXPECT_TRUE(view->AddSelectedAsGroup());
    ASSERT_EQ(page.placed.size(), 1u);
    EXPECT_EQ(page.placed[0].type, RptGrp::kPeakTable);
    EXPECT_EQ(page.placed[0].fontPoints, 12);
    EXPECT_EQ(storedNames().size(), 1u) << "the definition stays stored";

    view->Tree().SelectItem(view->Tree().GetRootItem());
    // Cleared first, or the group from the successful call would still be there and hide whether
    // the second call sent anything.
    page.placed.clear();
    EXPECT_FALSE(view->AddSelectedAsGroup()) << "a kind's node is no definition";
    EXPECT_TRUE(page.placed.empty());
    // The view lives on this function's stack and the document outlives it, so it has to be
    // detached before the function ends.
    document->RemoveView(&page);
}

TEST_P(GroupTreeTest, FindSelectsDefinitionsWhoseNameBeginsWithTheTextAndAsksAtTheTreesEnd)
{
    view->StoreDefinitions({peakTable("xab"), peakTable("Abc peaks"), peakTable("abd"), peakTable("Other")});
    // The search starts from the selected item, so the starting point is fixed at the top of the
    // tree.
    view->Tree().SelectItem(view->Tree().GetRootItem());
    view->ShowFindDialog();
    SearchDlg* find = view->FindDialog();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(find->IsWindowVisible());
    CWnd* findNext = find->GetDlgItem(IDC_GROUP_FIND_NEXT);
    EXPECT_FALSE(findNext->IsWindowEnabled()) << "nothing to find yet";
    const auto selected = [this] { return view->Tree().GetItemText(view->Tree().GetSelectedItem()); };
    const auto next = [find] { find->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GROUP_FIND_NEXT, BN_CLICKED), 0); };

    // Typing keeps the selection on the first match from the selected item on.
    type(*find, IDC_GROUP_FIND_TEXT, "ab");
    EXPECT_TRUE(findNext->IsWindowEnabled());
    EXPECT_EQ(selected(), CString("Abc peaks"));
    // The search while typing includes the selected item itself. If it began after that item, a
    // longer text that still fits would move the selection away.
    type(*find, IDC_GROUP_FIND_TEXT, "abc");
    EXPECT_EQ(selected(), CString("Abc peaks"));
    type(*find, IDC_GROUP_FIND_TEXT, "ab");
    // Find Next, by contrast, starts behind the selected item and so goes on from "Abc peaks" to
    // "abd".
    next();
    EXPECT_EQ(selected(), CString("abd"));
    EXPECT_TRUE(boxes.empty());

    // "xab" only contains the text: the tree's end comes next, and the user chooses.
    answer = IDNO;
    next();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_GROUPS_FIND_WRAP, CString("ab")));
    EXPECT_EQ(selected(), CString("abd"));
    answer = IDYES;
    next();
    EXPECT_EQ(selected(), CString("Abc peaks")) << "on from the top";

    // A built-in kind is never found, and with no match at all the question comes at each end until No.
    int asked = 0;
    // Replaces the fixture's hook for the rest of the test. It says Yes twice and No the third
    // time, so the search passes the end twice and stops at the third question.
    AfxSetModalHook([&](CWnd& modal) {
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        ASSERT_NE(box, nullptr);
        box->Answer(++asked < 3 ? IDYES : IDNO);
    });
    // "Peak" begins the name of the built-in "Peak Table" node, so a null result shows that such
    // nodes are passed over.
    EXPECT_EQ(find->FindItem("Peak", nullptr), nullptr);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(selected(), CString("Abc peaks"));
}

TEST_P(GroupTreeTest, AnUntitledDefinitionIsNamedBeforeItIsStored)
{
    const CString untitled = Resources::string(AFX_IDS_UNTITLED);
    std::vector<bool> okEnabled;
    int button = IDOK;
    onDialog = [&](CWnd& modal) {
        auto* naming = dynamic_cast<CGroupName*>(&modal);
        ASSERT_NE(naming, nullptr);
        CWnd* ok = naming->GetDlgItem(IDOK);
        // Taken before anything is typed, then once after each of the four texts, which makes five
        // entries for every dialog shown.
        okEnabled.push_back(ok->IsWindowEnabled());
        for (const CString& text : {untitled, CString(" lead"), CString("1st table"), CString("Tray table")}) {
            type(*naming, IDC_GROUP_NAME, text);
            okEnabled.push_back(ok->IsWindowEnabled());
        }
        // `button` is captured by reference, so the same handler presses Cancel once the test
        // changes it further down.
        naming->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    };
    DrawDef unnamed = peakTable();
    unnamed.name = untitled;
    DrawDef empty = peakTable();
    empty.name.Empty();

    // Both the untitled and the empty name bring up the dialog. The same name is typed twice, and
    // the second definition gets the number 1 like other duplicates.
    EXPECT_EQ(view->StoreDefinitions({unnamed, empty}), (std::vector<CString>{"Tray table", "Tray table1"}));
    // Five entries for each of the two dialogs. OK is off at first and for the untitled name, a
    // leading blank and a leading digit; only "Tray table" turns it on.
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, false, false, false, true, false, false, false, false, true}));
    EXPECT_EQ(storedNames(), (std::vector<CString>{"Tray table", "Tray table1"}));

    button = IDCANCEL;
    EXPECT_TRUE(view->StoreDefinitions({unnamed}).empty()) << "a cancelled name stores nothing";
    EXPECT_EQ(storedNames().size(), 2u);
}

TEST_P(GroupTreeTest, TheDefaultsMoveDefinitionsBetweenTheSharedAndTheProjectScope)
{
    SqlConnection& shared = *context->Shared();
    for (const char* name : {"Shared peaks", "Both"}) {
        DrawDef definition = peakTable(name);
        ASSERT_EQ(definition.Store(shared), 0);
    }
    // "both" differs from the shared "Both" in case alone, which sets up the refused move below.
    view->StoreDefinitions({peakTable("both"), peakTable("Mine")});
    const auto select = [](CTreeCtrl& tree, const char* name) {
        for (HTREEITEM item = PgFactory::FindNextItem(tree, nullptr); item != nullptr;
             item = PgFactory::FindNextItem(tree, item)) {
            // An item without a parent is a kind, not a definition, and is passed over. The
            // comparison respects case. Finding an item also selects it, so the checks for
            // presence below move the selection as they go.
            if (tree.GetItemText(item) == CString(name) && tree.GetParentItem(item) != nullptr)
                return tree.SelectItem(item) != FALSE;
        }
        return false;
    };
    // The whole session runs inside the sheet's modal loop, and the Cancel at its end is what lets
    // ShowDefaults return.
    onDialog = [&](CWnd& modal) {
        auto* sheet = dynamic_cast<CPSManageDefaults*>(&modal);
        ASSERT_NE(sheet, nullptr);
        CPSDefGrp* page = sheet->GroupsPage();
        ASSERT_NE(page, nullptr);
        // A property page gets its window when it is first activated, so its trees and buttons can
        // be used only after this.
        ASSERT_TRUE(sheet->SetActivePage(page));
        CTreeCtrl& sharedTree = page->Tree(CPSDefGrp::kShared);
        CTreeCtrl& projectTree = page->Tree(CPSDefGrp::kProject);

        ASSERT_TRUE(select(sharedTree, "Shared peaks"));
        EXPECT_TRUE(page->GetDlgItem(IDC_DEFGRP_TO_PROJECT)->IsWindowEnabled());
        EXPECT_FALSE(page->GetDlgItem(IDC_DEFGRP_TO_SHARED)->IsWindowEnabled());
        EXPECT_TRUE(page->MoveSelected(CPSDefGrp::kShared));
        EXPECT_TRUE(select(projectTree, "Shared peaks"));
        // Gone from the scope it came from: this is a move, not a copy.
        EXPECT_FALSE(select(sharedTree, "Shared peaks"));

        // The project holds "both": refused, and neither scope changes.
        ASSERT_TRUE(select(sharedTree, "Both"));
        EXPECT_FALSE(page->MoveSelected(CPSDefGrp::kShared));
        // This is the first box of the session, so the successful move before it asked nothing.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], Resources::format(IDS_DEFGRP_PROJECT_HAS_NAME, CString("DEMO"), CString("Both")));
        EXPECT_TRUE(select(sharedTree, "Both"));

        ASSERT_TRUE(select(projectTree, "Mine"));
        EXPECT_TRUE(page->MoveSelected(CPSDefGrp::kProject));
        ASSERT_TRUE(select(sharedTree, "Mine"));
        answer = IDNO;
        EXPECT_FALSE(page->DeleteSelected(CPSDefGrp::kShared));
        answer = IDYES;
        EXPECT_TRUE(page->DeleteSelected(CPSDefGrp::kShared));
        EXPECT_FALSE(select(sharedTree, "Mine"));
        // Cancel does not take back the moves and the deletion; the checks after ShowDefaults
        // still find them in the tables.
        sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    view->ShowDefaults();
    // The handler refers to locals of this test, so it is dropped as soon as the sheet is closed.
    onDialog = nullptr;

    EXPECT_EQ(storedNames(shared), (std::vector<CString>{"Both"}));
    EXPECT_EQ(storedNames(), (std::vector<CString>{"both", "Shared peaks"}));
    EXPECT_NE(view->FindStoredItem("Shared peaks"), nullptr) << "the group tree read the project's definitions again";
    EXPECT_EQ(view->FindStoredItem("Mine"), nullptr);
    // Moving leaves no removal record; the deletion does. It took place in the shared scope, yet
    // its record is read here through the project's connection.
    EXPECT_EQ(audits(AuditorBase::ObjectRemoved), (std::vector<QString>{"Mine|"}));
}

TEST_P(GroupTreeTest, TheDefaultsNeedTheRightToManageDefinitions)
{
    EXPECT_TRUE(CPSManageDefaults::HasPagesForUser(false));
    ASSERT_NO_FATAL_FAILURE(logOnAsChemist());
    EXPECT_FALSE(CPSManageDefaults::HasPagesForUser(false));
    // The argument says whether the fonts page may be offered. Without the right to manage
    // definitions, that page alone still justifies the sheet.
    EXPECT_TRUE(CPSManageDefaults::HasPagesForUser(true)) << "the fonts of a method the user may change";
    CPSManageDefaults sheet(nullptr, *document, true);
    EXPECT_EQ(sheet.GroupsPage(), nullptr);
    EXPECT_NE(sheet.FontsPage(), nullptr);
}

TEST_P(GroupTreeTest, AppliedFontsReachEveryGroupAndClearTheSignOffSwitch)
{
    struct FontsSeen : CView
    {
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
        {
            // The method is copied out of the hint, so that it can be examined after the update is
            // over.
            if (auto* method = reporthint::kDefaultFonts.Read(lHint, pHint))
                seen.push_back(*method->value);
        }
        std::vector<RptMethod> seen;
    };
    FontsSeen page;
    document->AddView(&page);
    // Switched on beforehand, otherwise the zero expected at the end would prove nothing.
    document->GetMethod().signOffRequired = 1;
    RptGrp font;
    font.face = "Serif";
    font.fontPoints = 14;
    font.italic = true;
    font.color = 0x0000FF;
    CPSFonts fonts(*document, RptGrp());
    fonts.SetFont(font);

    EXPECT_TRUE(fonts.ApplyToEveryGroup());
    ASSERT_EQ(page.seen.size(), 1u);
    int groups = 0;
    for (int area = 0; area < RptMethod::kAreas; ++area) {
        for (const RptGrp& group : page.seen[0].Groups(area)) {
            EXPECT_EQ(group.face, CString("Serif"));
            EXPECT_EQ(group.fontPoints, 14);
            EXPECT_TRUE(group.italic && !group.bold && group.color == 0x0000FFu);
            ++groups;
        }
    }
    // Makes sure the loops above had groups to look at; with empty areas their checks would pass
    // without testing anything.
    EXPECT_GT(groups, 1);
    // The switch is already off in the method sent to the views, and in the document's own method
    // as well.
    EXPECT_EQ(page.seen[0].signOffRequired, 0);
    EXPECT_EQ(document->GetMethod().signOffRequired, 0);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->NeedsGeneration());

    // A method without groups: nothing to send.
    document->SetModifiedFlag(FALSE);
    ASSERT_EQ(document->SetMethod(RptMethod()), 1);
    EXPECT_FALSE(fonts.ApplyToEveryGroup());
    // Still the one entry from before: no font hint went out for the empty method.
    EXPECT_EQ(page.seen.size(), 1u);
    document->RemoveView(&page);
}

// The TEST_P cases run once for each backend this supplies. The plain TEST on unique names needs
// no database and stays outside it.
KW_MODEL_BACKENDS(GroupTreeTest);

} // namespace
