// Table layouts in the project window: stored by the commands of the Tools menu, chosen in the view
// chooser, and back after the window is opened again.
#include "ProjectWindowSupport.h"

#include <base/data/Pref.h>
#include <dialogs/JustInViewFilterCondition.h>
#include <dialogs/OpenSaveViewFilterDlg.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectMainFrame.h>
#include <project/ViewAsActionInfos.h>
#include <project/ViewPrefSelectDlg.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/project_ids.h>
#include <resources/viewfilter_ids.h>
#include <views/TableControl.h>

namespace projecttest {
namespace {

// Opens a real project window on each database backend, changes tables through the same commands
// and dialogs a person uses, and checks both the live views and what was stored. Layout tests read
// the stored archive back through Pref. Dialogs are answered by a modal hook, which has to be set
// before the command that opens them. The last two tests call static functions and need no window
// or database.
class TableLayoutTest : public ProjectWindowTest
{
protected:
    // Walks the document's views and gives the first table of that type, or null if none is open.
    // The pointer belongs to the current window, so it has to be looked up again after the window
    // is reopened.
    ProjectBaseTableView* tableOf(int type) const
    {
        for (POSITION position = document()->GetFirstViewPosition(); position != nullptr;)
            if (auto* table = dynamic_cast<ProjectBaseTableView*>(document()->GetNextView(position));
                table != nullptr && table->GetViewType() == type)
                return table;
        return nullptr;
    }
    // Gives the raw bytes, so that two stores can be compared whole without knowing the format.
    static QByteArray storedArchive()
    {
        QByteArray stored;
        EXPECT_EQ(Pref::Fetch("TableProperties", "View", stored), 0);
        return stored;
    }
    // The archive starts with two 32-bit numbers, the version and then the current table's type.
    // The version is read only to get past it, so the order of the two matters.
    static int storedCurrentType(const QByteArray& archive)
    {
        CArchive ar(archive);
        int32_t version = 0, current = 0;
        ar >> version >> current;
        return current;
    }
    // SendMessage returns after the command is handled, so its effects can be checked on the next
    // line.
    void command(UINT id) { projectFrame()->SendMessage(WM_COMMAND, id); }
};

TEST_P(TableLayoutTest, FilterRowsPerPageAndWidthsComeBackWhenTheWindowOpensAgain)
{
    LogOn("u1", "P");
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    const int type = document()->currentViewType;
    ProjectBaseTableView* table = tableOf(type);
    ASSERT_NE(table, nullptr);
    ViewFilter chosen = table->GetViewFilter();
    chosen.name = "F";
    ASSERT_EQ(chosen.Store(), 0);
    // F is stored before the views are told of it; the combo has to list F by the time
    // FindStringExact looks for it, which answers a negative index for an absent name.
    document()->UpdateAllViews(nullptr, projecthint::kViewFiltersChanged,
                               ViewFilterChange{type, "F", CString()});
    // F picked in the filter bar's combo.
    auto* combo = static_cast<CComboBox*>(projectFrame()->GetFilterBar().GetDlgItem(IDC_FILTER_COMBO));
    ASSERT_NE(combo, nullptr);
    const int entry = combo->FindStringExact(-1, "F");
    ASSERT_GE(entry, 0);
    combo->SetCurSel(entry);
    // SetCurSel on its own sends no notification in Win32, so the CBN_SELCHANGE a person's pick
    // would cause is sent by hand.
    projectFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILTER_COMBO, CBN_SELCHANGE),
                                LPARAM(combo->m_hWnd));
    EXPECT_EQ(table->GetViewFilter().name, CString("F"));
    table->SetRowsPerPage(50);
    DefTable layout = table->Table().GetDefTable();
    ASSERT_FALSE(layout.cols.empty());
    // The column is remembered by its field id, not its position, to find it again in the reopened
    // window. The layout is a copy, so the width of 321 reaches the table only through
    // SetDefTable.
    const int field = layout.cols.front().fieldId;
    layout.cols.front().width = 321;
    table->Table().SetDefTable(layout);

    // A name the combo does not offer gives way to its first entry.
    ViewFilter missing = chosen;
    missing.name = "Not stored";
    // Assigned through the reference, which leaves the combo as it was until FillFilterCombo
    // compares the name with its entries.
    table->GetViewFilter() = missing;
    table->FillFilterCombo();
    EXPECT_EQ(combo->GetCurSel(), 0);
    CString firstName;
    combo->GetLBText(0, firstName);
    EXPECT_EQ(table->GetViewFilter().name, firstName);
    // Puts F back before the store; otherwise the layout would be stored with the combo's first
    // entry and the check for F after reopening would fail.
    table->GetViewFilter() = chosen;

    command(ID_STORE_TABLE_LAYOUT);
    const QByteArray first = storedArchive();
    // Storing an unchanged layout again has to give the same bytes, so nothing may pile up or vary
    // between stores.
    command(ID_STORE_TABLE_LAYOUT);
    EXPECT_EQ(storedArchive(), first);

    // The guard turns false once the frame is destroyed, which proves that the second
    // BrowseProject opens a new window instead of reusing this one.
    CWnd::Guard window(projectFrame());
    window.get()->SendMessage(WM_CLOSE);
    Deliver();
    ASSERT_FALSE(window);
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    table = tableOf(type);
    ASSERT_NE(table, nullptr);
    Deliver();
    EXPECT_EQ(table->GetViewFilter().name, CString("F"));
    EXPECT_EQ(table->GetRowsPerPage(), 50);
    const ColDef* col = table->Table().GetDefTable().cols.Get(field);
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->width, 321);
}

TEST_P(TableLayoutTest, ResettingChosenTablesStoresSampleSetsAsCurrentAndReloadsOnlyTheCurrentTable)
{
    LogOn("u1", "P");
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    // Makes the injections table current, so that the stored type, 12, can be told apart from the
    // document's own, which has to stay 11.
    document()->currentViewType = 11;
    std::vector<CString> offered;
    bool selectAllCleared = false;
    AfxSetModalHook([&](CWnd& modal) {
        auto* dialog = dynamic_cast<ViewPrefSelectDlg*>(&modal);
        ASSERT_NE(dialog, nullptr);
        for (const ViewSelection& entry : dialog->GetEntries())
            offered.push_back(entry.name);
        // Select all, then take the tick off the methods.
        auto* selectAll = static_cast<CButton*>(dialog->GetDlgItem(IDC_VIEW_PREF_SELECT_ALL));
        // SetCheck changes only the box; the BN_CLICKED sent after it is what ticks the rows.
        selectAll->SetCheck(BST_CHECKED);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_PREF_SELECT_ALL, BN_CLICKED),
                            LPARAM(selectAll->m_hWnd));
        TableInteractor& grid = dialog->GetTable()->Table();
        // Row 3 is the methods table. Committing "No" has to clear both that entry's tick and the
        // select-all box, as not every row is chosen any more.
        ASSERT_TRUE(grid.EditCell(3, IDS_VIEW_PREF_CHOSEN));
        grid.GetEditor()->SetText("No");
        ASSERT_TRUE(grid.CommitEdit());
        selectAllCleared = dialog->IsDlgButtonChecked(IDC_VIEW_PREF_SELECT_ALL) == 0;
        EXPECT_EQ(dialog->GetEntries()[3].ticked, 0);
        dialog->EndDialog(IDOK);
    });
    command(ID_RESET_CHOSEN_TABLE_LAYOUTS);
    AfxSetModalHook({});

    // Neither a validation project nor a user of the audit trail: fourteen tables, sample sets first.
    ASSERT_EQ(offered.size(), 14u);
    EXPECT_EQ(offered.front(), Resources::string(IDS_TAB_SAMPLE_SETS));
    EXPECT_EQ(offered[3], Resources::string(IDS_TAB_METHODS));
    EXPECT_TRUE(selectAllCleared);
    EXPECT_EQ(storedCurrentType(storedArchive()), 12);
    EXPECT_EQ(document()->currentViewType, 11);
    // Type 11 was chosen and is current, so it was reloaded and no longer carries the reset mark.
    // Type 2 was chosen but is not current and keeps the mark. Type 3 was left out and never got
    // one.
    EXPECT_FALSE(tableOf(11)->IsLayoutReset());
    EXPECT_TRUE(tableOf(2)->IsLayoutReset());
    EXPECT_FALSE(tableOf(3)->IsLayoutReset());
    EXPECT_EQ(tableOf(2)->GetRowsPerPage(), 1000);
}

TEST_P(TableLayoutTest, SavingAJustInFilterUnderItsOwnNameStoresItsValuesAndDropsEveryEntryOfThatName)
{
    LogOn("u1", "P");
    // A table without a window is enough here; the using declaration makes the save handler
    // callable from the test.
    struct InjectionsTable : ProjectBaseTableView
    {
        InjectionsTable() : ProjectBaseTableView(11, kNoCopy) {}
        using ProjectBaseTableView::OnSaveJustInFilter;
    } table;
    ViewFilter asking;
    asking.Type = 11;
    asking.name = "F";
    asking.columns = {29982}; // the injection volume
    asking.cells = {{0, 0, ">= ?"}};
    AfxSetModalHook([](CWnd& modal) {
        auto* dialog = dynamic_cast<JustInViewFilterCondition*>(&modal);
        ASSERT_NE(dialog, nullptr);
        dialog->SetDlgItemText(IDC_JUST_IN_VALUE_1, "1.5");
        dialog->CheckDlgButton(IDC_JUST_IN_KEEP, BST_CHECKED);
        dialog->SendMessage(WM_COMMAND, IDOK);
    });
    // The filter is set anew for each run because a check replaces the "?" with the value given.
    // Two runs with the keep box ticked leave two entries, both named F.
    for (int run = 0; run < 2; ++run) {
        table.GetViewFilter() = asking;
        ASSERT_TRUE(table.CheckJustInConditions());
    }
    ASSERT_EQ(table.GetJustInFilters().size(), 2u);

    // The save dialog opens once per entry; a name against the rule is refused with a message first.
    int saves = 0;
    // The hook is entered again for the message box that the refused name opens, while the save
    // dialog is still up. Only save dialogs are counted.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        auto* dialog = dynamic_cast<OpenSaveViewFilterDlg*>(&modal);
        ASSERT_NE(dialog, nullptr);
        // Only the first save dialog tries the refused name; it stays open afterwards, so F is
        // then given in the same dialog.
        if (saves++ == 0) {
            dialog->SetDlgItemText(IDC_OPEN_SAVE_NAME, "!reserved");
            dialog->SendMessage(WM_COMMAND, IDOK);
        }
        dialog->SetDlgItemText(IDC_OPEN_SAVE_NAME, "F");
        dialog->SendMessage(WM_COMMAND, IDOK);
    });
    table.OnSaveJustInFilter();
    AfxSetModalHook({});
    // Two entries give two saves although both carry the name F, and the list is empty afterwards.
    // The stored condition holds the value: ">= ?" answered with 1.5 becomes ">= 1.5".
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_OPEN_SAVE_BAD_NAME)});
    EXPECT_TRUE(table.GetJustInFilters().empty());
    ViewFilter stored;
    ASSERT_EQ(stored.Fetch(11, "F"), 0);
    ASSERT_EQ(stored.cells.size(), 1u);
    EXPECT_EQ(stored.cells[0].text, CString(">= 1.5"));
}

TEST_P(TableLayoutTest, TickingUseKeptValuesInTheFilterBarAppliesTheKeptValuesWithoutAsking)
{
    LogOn("u1", "P");
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    ProjectBaseTableView* table = tableOf(document()->currentViewType);
    ASSERT_NE(table, nullptr);
    // The filter below is built for type 12, so the table has to be of that type.
    ASSERT_EQ(table->GetViewType(), 12);
    ViewFilter asking;
    asking.Type = 12;
    asking.name = "F";
    asking.columns = {30352}; // the sample set's name
    asking.cells = {{0, 0, "= ?"}};
    int asked = 0;
    AfxSetModalHook([&](CWnd& modal) {
        auto* dialog = dynamic_cast<JustInViewFilterCondition*>(&modal);
        ASSERT_NE(dialog, nullptr);
        ++asked;
        dialog->SetDlgItemText(IDC_JUST_IN_VALUE_1, "Assay");
        dialog->CheckDlgButton(IDC_JUST_IN_KEEP, BST_CHECKED);
        dialog->SendMessage(WM_COMMAND, IDOK);
    });
    table->GetViewFilter() = asking;
    ASSERT_TRUE(table->CheckJustInConditions());
    ASSERT_EQ(table->GetJustInFilters().size(), 1u);

    auto* box = static_cast<CButton*>(projectFrame()->GetFilterBar().GetDlgItem(IDC_JUST_IN_AUTO_APPLY));
    ASSERT_NE(box, nullptr);
    box->SetCheck(BST_CHECKED);
    projectFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_JUST_IN_AUTO_APPLY, BN_CLICKED),
                                LPARAM(box->m_hWnd));
    EXPECT_EQ(table->GetJustInFilters().front()->flag, 1);
    // The first check turned "= ?" into "= Assay". The open condition is put back, as otherwise
    // there would be nothing to ask and the count of 1 would prove nothing.
    table->GetViewFilter() = asking;
    EXPECT_TRUE(table->CheckJustInConditions());
    AfxSetModalHook({});
    EXPECT_EQ(asked, 1) << "the kept value applied without asking";
    EXPECT_EQ(table->GetViewFilter().cells[0].text, CString("= Assay"));
}

// GoogleTest expands the suite when the program starts, so the TEST_P defined below this line also
// runs on both backends.
INSTANTIATE_TEST_SUITE_P(Backends, TableLayoutTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

TEST_P(TableLayoutTest, TheViewAsBarTogglesAndForwardStepsToTheNextEntryOnly)
{
    LogOn("u1", "P");
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    MDialogBar& bar = projectFrame()->GetViewAsBar();
    // The bar's first state is read, not assumed; two toggles have to lead back to it.
    const BOOL shown = bar.IsWindowVisible();
    command(ID_TOGGLE_VIEW_AS_BAR);
    EXPECT_NE(bar.IsWindowVisible(), shown);
    command(ID_TOGGLE_VIEW_AS_BAR);
    EXPECT_EQ(bar.IsWindowVisible(), shown);

    ViewAsActionInfos& history = document()->viewAsHistory;
    // Gives the history two steps, type 12 at index 0 and type 11 at index 1, both coming from
    // type 12.
    for (int type : {12, 11}) {
        auto* step = new ViewAsActionInfo;
        step->filter.Type = type;
        step->filter.name = "step";
        step->originType = 12;
        step->ownKey = "INJECTION.SAMPLESET_ID";
        history.Push(step);
    }
    // The index is set by hand to the last step. Forward must then change nothing, which the
    // filter type of 0 shows.
    history.currentIndex = 1;
    command(ID_VIEW_AS_FORWARD);
    EXPECT_EQ(history.currentIndex, 1) << "no later step";
    EXPECT_EQ(document()->viewAsFilter.Type, 0);
    // From index 0 forward moves to step 1: its type 11 becomes the current table, and its origin
    // type and key are passed to the document.
    history.currentIndex = 0;
    command(ID_VIEW_AS_FORWARD);
    EXPECT_EQ(history.currentIndex, 1);
    EXPECT_EQ(document()->currentViewType, 11);
    EXPECT_FALSE(history.wentForward) << "the table the step shows ends it";
    EXPECT_EQ(document()->viewAsSourceType, 12);
    EXPECT_EQ(document()->viewAsKey, CString("INJECTION.SAMPLESET_ID"));
}

TEST(FilterCombo, AWindowOfSeveralProjectsNamesFiltersByTheFocus)
{
    struct Case
    {
        const char* name;
        bool familyFocused;
        const char* project;
        const char* shown;
    };
    // The backslashes are escaped, so the second case turns F into \B\F. A prefix is added only if
    // the family is focused, the context is a project and the name has none yet; with one project
    // focused, a prefix is taken off.
    const Case cases[] = {
        {"\\A\\F", false, "A", "F"},     // one project focused: the bare name
        {"F", true, "B", "\\B\\F"},      // the family focused, the context in B
        {"F", true, "CORLINTH", "F"},    // the family's own filters stay bare
        {"\\A\\F", true, "B", "\\A\\F"}, // already qualified
        {"F", false, "A", "F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProjectBaseTableView::ShownFilterName(c.name, c.familyFocused, c.project),
                  CString(c.shown));
    }
}

TEST(ViewPrefSelect, AtTheFamilyLevelTheValidationTablesComeFirst)
{
    // The fourteen usual tables grow by two at the front, 38 and 37, to make 16. The audit table,
    // 22, is added at the end instead, making 15.
    const std::vector<ViewSelection> family = ViewPrefSelectDlg::Offered(true, false);
    ASSERT_EQ(family.size(), 16u);
    EXPECT_EQ(family[0].viewType, 38);
    EXPECT_EQ(family[1].viewType, 37);
    EXPECT_EQ(family[2].viewType, 12);
    const std::vector<ViewSelection> withAudit = ViewPrefSelectDlg::Offered(false, true);
    ASSERT_EQ(withAudit.size(), 15u);
    EXPECT_EQ(withAudit.back().viewType, 22);
    for (const ViewSelection& entry : withAudit)
        EXPECT_EQ(entry.ticked, 0);
}

} // namespace
} // namespace projecttest
