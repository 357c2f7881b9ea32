// The view-filter editor opened from a project table: its grid checks what is typed, storing and removing
// tell the tables through the editor's hints, and the document keeps one editor at a time.
#include "ProjectWindowSupport.h"

#include <dialogs/OpenSaveViewFilterDlg.h>
#include <dialogs/ViewFilterEditor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ViewCatalogue.h>
#include <model/data/ViewCondition.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/project_ids.h>
#include <resources/vfedit_ids.h>
#include <resources/viewfilter_ids.h>

namespace projecttest {
namespace {

class ViewFilterEditorTest : public ProjectWindowTest
{
protected:
    // Logs u1 on in P, opens the project window and the editor on the current table's filter.
    void openEditor()
    {
        LogOn("u1", "P");
        CreateShell();
        BrowseProject();
        ASSERT_NE(document(), nullptr);
        table = currentTable();
        ASSERT_NE(table, nullptr);
        projectFrame()->SendMessage(WM_COMMAND, ID_EDIT_VIEW_FILTER);
        editor = dynamic_cast<ViewFilterEditor*>(document()->viewFilterEditor);
        ASSERT_NE(editor, nullptr);
        editorWindow = CWnd::Guard(editor->GetParentFrame());
    }
    ProjectBaseTableView* currentTable() const
    {
        for (POSITION position = document()->GetFirstViewPosition(); position != nullptr;)
            if (auto* view = dynamic_cast<ProjectBaseTableView*>(document()->GetNextView(position));
                view != nullptr && view->GetViewType() == document()->currentViewType)
                return view;
        return nullptr;
    }
    // The first column of the editor's filter whose field is of one of these types.
    int columnOfType(std::initializer_list<int> types) const
    {
        const ViewCatalogueEntry* entry = ViewCatalogue::For(editor->GetViewType());
        const std::vector<int>& columns = editor->GetViewFilter().columns;
        for (const int id : columns)
            if (const FieldDef* field = entry->Field(id);
                field != nullptr && std::find(types.begin(), types.end(), field->type) != types.end())
                return id;
        return 0;
    }
    // Types `text` into a cell of the grid as a person does; the refusal, empty when it was taken.
    CString type(int row, int fieldId, const CString& text)
    {
        CString refusal;
        if (!editor->Table().EditCell(row, fieldId))
            return "not editable";
        editor->Table().GetEditor()->SetText(text);
        if (!editor->Table().CommitEdit(&refusal))
            editor->Table().HideEditor();
        return refusal;
    }
    // Answers the name dialog with `name` and message boxes with `answer`, recording their texts.
    void answer(const CString& name, int boxAnswer = IDOK)
    {
        AfxSetModalHook([this, name, boxAnswer](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(boxAnswer);
                return;
            }
            auto* dialog = dynamic_cast<OpenSaveViewFilterDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->SetDlgItemText(IDC_OPEN_SAVE_NAME, name);
            dialog->SendMessage(WM_COMMAND, IDOK);
        });
    }
    void editorCommand(UINT id) { editor->GetParentFrame()->SendMessage(WM_COMMAND, id); }

    ProjectBaseTableView* table = nullptr;
    ViewFilterEditor* editor = nullptr;
    CWnd::Guard editorWindow;
};

TEST_P(ViewFilterEditorTest, TheGridTakesConditionsOnTheirFieldsAndDirectionsInTheSortRow)
{
    ASSERT_NO_FATAL_FAILURE(openEditor());
    const int text = columnOfType({FieldTypeCString, FieldTypeChars});
    const int number = columnOfType({FieldTypeInt, FieldTypeDouble, FieldTypeId});
    ASSERT_NE(text, 0);
    ASSERT_NE(number, 0);
    struct Case
    {
        int row;
        int fieldId;
        const char* typed;
        bool taken;
    };
    const Case cases[] = {
        {1, text, "LIKE Stab*", true}, {1, number, "> 5", true},     {2, number, "> five", false},
        {2, number, "LIKE 5*", false}, {2, number, ">= ?", true},    {3, text, "IN (a, 'b, c')", true},
        {3, text, "IS NULL", true},    {0, text, "sideways", false}, {0, number, "d", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(type(c.row, c.fieldId, c.typed).IsEmpty(), c.taken);
    }

    ViewFilter filter = editor->GetViewFilter();
    const std::vector<int>& columns = filter.columns;
    const int textColumn = int(std::find(columns.begin(), columns.end(), text) - columns.begin());
    const int numberColumn = int(std::find(columns.begin(), columns.end(), number) - columns.begin());
    std::vector<ViewFilter::ViewCell> expected = {{0, textColumn, "LIKE Stab*"},
                                                  {0, numberColumn, "> 5"},
                                                  {1, numberColumn, ">= ?"},
                                                  {2, textColumn, "IS NULL"}};
    std::vector<ViewFilter::ViewCell> cells = filter.cells;
    const auto byPlace = [](const auto& a, const auto& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    };
    std::sort(cells.begin(), cells.end(), byPlace);
    std::sort(expected.begin(), expected.end(), byPlace);
    EXPECT_EQ(cells, expected) << "a refused text leaves its cell as it was";
    ASSERT_EQ(filter.orders.size(), 1u);
    const FieldDef* sorted = ViewCatalogue::For(filter.Type)->Field(number);
    EXPECT_EQ(filter.orders.front(), (ViewFilter::OrderBy{sorted->table + "." + sorted->column, 1}));
    // Once the asked value is given, the filter runs.
    for (ViewFilter::ViewCell& cell : filter.cells)
        if (ViewCondition::AsksForValue(cell.text))
            cell.text = ViewCondition::WithValue(cell.text, "7");
    EXPECT_EQ(filter.BuildStatement(CString(), -1, -1), 0)
        << filter.GetStatementError().toQString().toStdString();
}

TEST_P(ViewFilterEditorTest, StoringTellsTheTablesAndTheCurrentOneMarkedForRequeryTakesTheFilter)
{
    ASSERT_NO_FATAL_FAILURE(openEditor());
    const int text = columnOfType({FieldTypeCString, FieldTypeChars});
    ASSERT_EQ(type(1, text, "LIKE Stab*"), CString());
    const CString before = table->GetViewFilter().name;

    // Loaded, the table is not marked: it keeps its filter, and the combo offers the stored one.
    answer("G");
    editorCommand(ID_VIEW_FILTER_SAVE);
    AfxSetModalHook({});
    EXPECT_TRUE(messages.empty());
    ViewFilter stored;
    ASSERT_EQ(stored.Fetch(editor->GetViewType(), "G"), 0);
    EXPECT_EQ(stored.cells, editor->GetViewFilter().cells);
    EXPECT_EQ(document()->viewFilterEditor, nullptr) << "every table forgets the editor";
    EXPECT_EQ(table->GetViewFilter().name, before);
    auto* combo = static_cast<CComboBox*>(projectFrame()->GetFilterBar().GetDlgItem(IDC_FILTER_COMBO));
    EXPECT_GE(combo->FindStringExact(-1, "G"), 0);

    // Marked for requery, it takes G and lists its rows.
    ASSERT_EQ(type(2, text, "IS NULL"), CString());
    table->TakeTableProperties(); // marks it, as a change of project does
    editorCommand(ID_VIEW_FILTER_SAVE);
    EXPECT_EQ(table->GetViewFilter().name, CString("G"));
    EXPECT_EQ(table->GetViewFilter().cells, editor->GetViewFilter().cells);
    EXPECT_EQ(combo->GetCurSel(), combo->FindStringExact(-1, "G"));
}

TEST_P(ViewFilterEditorTest, RemovingAFilterMarksTablesOfItsTypeAndDropsTheValuesKeptForIt)
{
    ASSERT_NO_FATAL_FAILURE(openEditor());
    const int text = columnOfType({FieldTypeCString, FieldTypeChars});
    ASSERT_EQ(type(1, text, "= ?"), CString());
    answer("G");
    editorCommand(ID_VIEW_FILTER_SAVE_AS);
    const ViewFilter g = editor->GetViewFilter();
    table->GetJustInFilters().push_back(std::make_unique<JustInFilter>(JustInFilter{0, g, g}));
    ViewFilter other = g;
    other.name = "H";
    table->GetJustInFilters().push_back(std::make_unique<JustInFilter>(JustInFilter{0, other, other}));

    // No: nothing is removed.
    answer("", IDNO);
    editorCommand(ID_VIEW_FILTER_DELETE);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), Resources::format(IDS_VIEW_FILTER_DELETE_ASK, CString("G")));
    ViewFilter stored;
    EXPECT_EQ(stored.Fetch(g.Type, "G"), 0);

    answer("", IDYES);
    editorCommand(ID_VIEW_FILTER_DELETE);
    AfxSetModalHook({});
    EXPECT_NE(stored.Fetch(g.Type, "G"), 0);
    ASSERT_EQ(table->GetJustInFilters().size(), 1u);
    EXPECT_EQ(table->GetJustInFilters().front()->GetName(), CString("H"));
    auto* combo = static_cast<CComboBox*>(projectFrame()->GetFilterBar().GetDlgItem(IDC_FILTER_COMBO));
    EXPECT_LT(combo->FindStringExact(-1, "G"), 0);
    Deliver();
    EXPECT_FALSE(editorWindow) << "the editor of a removed filter closes";
}

TEST_P(ViewFilterEditorTest, OneEditorAtATimeAnotherOnceItsWindowClosedAndNoneAfterTheProjectWindow)
{
    ASSERT_NO_FATAL_FAILURE(openEditor());
    answer("");
    projectFrame()->SendMessage(WM_COMMAND, ID_EDIT_VIEW_FILTER);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), Resources::string(IDS_WINDOW_ALREADY_OPEN));
    AfxSetModalHook({});

    editorWindow.get()->SendMessage(WM_CLOSE);
    Deliver();
    ASSERT_FALSE(editorWindow);
    ASSERT_NE(document(), nullptr) << "closing the editor leaves the project window";
    projectFrame()->SendMessage(WM_COMMAND, ID_EDIT_VIEW_FILTER);
    EXPECT_EQ(messages.size(), 1u);
    auto* again = dynamic_cast<ViewFilterEditor*>(document()->viewFilterEditor);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetLastFilterName(), table->GetViewFilter().name);

    CWnd::Guard againWindow(again->GetParentFrame());
    CWnd::Guard projectWindow(projectFrame());
    projectWindow.get()->SendMessage(WM_CLOSE);
    Deliver();
    EXPECT_FALSE(projectWindow);
    EXPECT_FALSE(againWindow) << "the editor closes with the project window";
}

TEST_P(ViewFilterEditorTest, AtTheFamilyLevelAProjectsFilterIsEditedInItsProjectAndKeepsItsProjectName)
{
    LogOn("u4");
    CreateShell();
    BrowseProject({"P", "R"});
    ASSERT_NE(document(), nullptr);
    ASSERT_EQ(document()->IsMultiProject(), 1);
    table = currentTable();
    ASSERT_NE(table, nullptr);
    ViewFilter mine = table->GetViewFilter();
    mine.name = "My filter";
    const auto name = std::find(mine.columns.begin(), mine.columns.end(), 30352); // the sample set's name
    ASSERT_NE(name, mine.columns.end());
    mine.cells = {{0, int(name - mine.columns.begin()), "Stab*"}};
    CString schema;
    ASSERT_EQ(ViewFilterTable::SchemaOf("P", schema), 0);
    ASSERT_EQ(mine.Store(schema), 0);

    table->GetViewFilter().name = "\\P\\My filter";
    projectFrame()->SendMessage(WM_COMMAND, ID_EDIT_VIEW_FILTER);
    editor = dynamic_cast<ViewFilterEditor*>(document()->viewFilterEditor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetProjectName(), CString("P"));
    EXPECT_EQ(editor->GetLastFilterName(), CString("My filter"));
    EXPECT_EQ(editor->GetViewFilter().cells, mine.cells);

    table->TakeTableProperties(); // marks it for requery
    editorCommand(ID_VIEW_FILTER_SAVE);
    EXPECT_EQ(table->GetViewFilter().name, CString("\\P\\My filter"));
    ViewFilter stored;
    EXPECT_EQ(stored.Fetch(mine.Type, "My filter", schema), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ViewFilterEditorTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
