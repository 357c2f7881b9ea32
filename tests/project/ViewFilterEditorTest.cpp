// The view-filter editor opened from a project table: its grid checks what is typed, its columns come and
// go with their conditions, storing and removing tell the tables through the editor's hints, and the
// document keeps one editor at a time.
#include "ProjectWindowSupport.h"

#include <QShortcut>
#include <base/ui/HelpTopic.h>
#include <dialogs/OpenSaveViewFilterDlg.h>
#include <dialogs/ViewFilterAddColumnsDlg.h>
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
#include <resources/vfcols_ids.h>
#include <resources/vfedit_ids.h>
#include <resources/viewfilter_ids.h>
#include <views/TableModel.h>

namespace projecttest {
namespace {

// Drives the view-filter editor by commands and grid input, on each database backend, and checks
// what reaches the stored filters, the project table and the filter combo. openEditor fills the
// table, editor and window guard that the helpers and tests rely on, so it comes first; the
// family-level test sets the table and editor itself. Input goes through the grid and is read back
// from the editor's filter. Modal windows are answered by a hook, which has to be set before the
// command that opens them.
class ViewFilterEditorTest : public ProjectWindowTest
{
protected:
    // Logs u1 on in P, opens the project window and the editor on the current table's filter.
    void openEditor()
    {
        LogOn("u1", "P");
        CreateShell();
        BrowseProject();
        // A failed assertion here returns from this helper only, which is why the callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(document(), nullptr);
        table = currentTable();
        ASSERT_NE(table, nullptr);
        projectFrame()->SendMessage(WM_COMMAND, ID_EDIT_VIEW_FILTER);
        editor = dynamic_cast<ViewFilterEditor*>(document()->viewFilterEditor);
        ASSERT_NE(editor, nullptr);
        // The guard turns false once the window is gone, whereas the plain editor pointer is not
        // reset.
        editorWindow = CWnd::Guard(editor->GetParentFrame());
    }
    ProjectBaseTableView* currentTable() const
    {
        // GetNextView moves the position on by itself. Views of other classes fail the cast and
        // are passed over, as are tables of a type that is not the current one.
        for (POSITION position = document()->GetFirstViewPosition(); position != nullptr;)
            if (auto* view = dynamic_cast<ProjectBaseTableView*>(document()->GetNextView(position));
                view != nullptr && view->GetViewType() == document()->currentViewType)
                return view;
        return nullptr;
    }
    // The first column of the editor's filter whose field is of one of these types.
    int columnOfType(std::initializer_list<int> types) const
    {
        // The search follows the order of the filter's columns, not that of the catalogue, and
        // passes over ids the catalogue has no field for.
        const ViewCatalogueEntry* entry = ViewCatalogue::For(editor->GetViewType());
        const std::vector<int>& columns = editor->GetViewFilter().columns;
        for (const int id : columns)
            if (const FieldDef* field = entry->Field(id);
                field != nullptr && std::find(types.begin(), types.end(), field->type) != types.end())
                return id;
        // 0 means that no column fits, so a caller has to check it before using it as a field id.
        return 0;
    }
    // Types `text` into a cell of the grid as a person does; the refusal, empty when it was taken.
    CString type(int row, int fieldId, const CString& text)
    {
        // Stays empty when the text is taken. A cell that cannot be edited gives a text of its
        // own, so it is not mistaken for success.
        CString refusal;
        if (!editor->Table().EditCell(row, fieldId))
            return "not editable";
        editor->Table().GetEditor()->SetText(text);
        // After a refusal the cell's editor is hidden, so the next call starts afresh and the
        // filter keeps what the cell held before.
        if (!editor->Table().CommitEdit(&refusal))
            editor->Table().HideEditor();
        return refusal;
    }
    // Answers the name dialog with `name` and message boxes with `answer`, recording their texts.
    void answer(const CString& name, int boxAnswer = IDOK)
    {
        // The hook runs after this method has returned, so it captures the name and the answer by
        // value. It stays in force until another hook or an empty one replaces it.
        AfxSetModalHook([this, name, boxAnswer](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(boxAnswer);
                return;
            }
            // Whatever is not a message box has to be the name dialog; another kind of window
            // fails the test.
            auto* dialog = dynamic_cast<OpenSaveViewFilterDlg*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // The name has to be in the field before OK is sent.
            dialog->SetDlgItemText(IDC_OPEN_SAVE_NAME, name);
            dialog->SendMessage(WM_COMMAND, IDOK);
        });
    }
    // SendMessage returns only after the command is handled, so the tests can check the results on
    // the next line.
    void editorCommand(UINT id) { editor->GetParentFrame()->SendMessage(WM_COMMAND, id); }
    // The place of a field among the editor's filter columns; -1 when it has none.
    int placeOf(int fieldId) const
    {
        const std::vector<int> columns = editor->GetViewFilter().columns;
        const auto found = std::find(columns.begin(), columns.end(), fieldId);
        return found == columns.end() ? -1 : int(found - columns.begin());
    }
    // The condition or direction the editor's filter holds for a field in a grid row (0 the sort row).
    CString cellOf(int row, int fieldId) const
    {
        // The grid counts its condition rows from 1 because row 0 sorts, while the filter counts
        // its cells from 0. Grid row 2 is therefore cell row 1.
        const ViewFilter filter = editor->GetViewFilter();
        if (row == 0) {
            const FieldDef* field = ViewCatalogue::For(filter.Type)->Field(fieldId);
            // Sort orders name their field as table.column, not by its place among the columns, so
            // inserting or removing another column does not disturb them.
            for (const ViewFilter::OrderBy& order : filter.orders)
                if (order.name == field->table + "." + field->column)
                    return order.direction == 1 ? "descending" : "ascending";
            return CString();
        }
        // A cell knows its column by place, so the field id is turned into its present place
        // first.
        for (const ViewFilter::ViewCell& cell : filter.cells)
            if (cell.row == row - 1 && cell.column == placeOf(fieldId))
                return cell.text;
        return CString();
    }

    // The view in the project window whose filter the editor was opened on; null until a test sets
    // it.
    ProjectBaseTableView* table = nullptr;
    ViewFilterEditor* editor = nullptr;
    CWnd::Guard editorWindow;
};

TEST_P(ViewFilterEditorTest, TheGridTakesConditionsOnTheirFieldsAndDirectionsInTheSortRow)
{
    // Ends the test when the helper fails; otherwise it would go on with null pointers.
    ASSERT_NO_FATAL_FAILURE(openEditor());
    const int text = columnOfType({FieldTypeCString, FieldTypeChars});
    const int number = columnOfType({FieldTypeInt, FieldTypeDouble, FieldTypeId});
    ASSERT_NE(text, 0);
    ASSERT_NE(number, 0);
    // One entry typed into the grid: the row as the grid counts it, with 0 for sorting, and
    // whether the text should be accepted.
    struct Case
    {
        int row;
        int fieldId;
        const char* typed;
        bool taken;
    };
    // The cases share one filter and run in this order, so later ones build on earlier ones. In
    // row 3 IS NULL replaces the accepted IN list, whose quoted value contains a comma; in row 2 a
    // valid condition follows two refused ones.
    const Case cases[] = {
        {1, text, "LIKE Stab*", true}, {1, number, "> 5", true},     {2, number, "> five", false},
        {2, number, "LIKE 5*", false}, {2, number, ">= ?", true},    {3, text, "IN (a, 'b, c')", true},
        {3, text, "IS NULL", true},    {0, text, "sideways", false}, {0, number, "d", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // type returns an empty text exactly when the entry was taken, so the two sides can be
        // compared directly.
        EXPECT_EQ(type(c.row, c.fieldId, c.typed).IsEmpty(), c.taken);
    }

    ViewFilter filter = editor->GetViewFilter();
    const std::vector<int>& columns = filter.columns;
    // Cells refer to places in the column list, so the field ids are turned into places before
    // comparing.
    const int textColumn = int(std::find(columns.begin(), columns.end(), text) - columns.begin());
    const int numberColumn = int(std::find(columns.begin(), columns.end(), number) - columns.begin());
    // The rows are one lower than those typed: grid rows 1, 2 and 3 become 0, 1 and 2.
    std::vector<ViewFilter::ViewCell> expected = {{0, textColumn, "LIKE Stab*"},
                                                  {0, numberColumn, "> 5"},
                                                  {1, numberColumn, ">= ?"},
                                                  {2, textColumn, "IS NULL"}};
    std::vector<ViewFilter::ViewCell> cells = filter.cells;
    // Sorting both lists by row and column keeps the comparison free of the order in which the
    // filter holds its cells.
    const auto byPlace = [](const auto& a, const auto& b) {
        return std::tie(a.row, a.column) < std::tie(b.row, b.column);
    };
    std::sort(cells.begin(), cells.end(), byPlace);
    std::sort(expected.begin(), expected.end(), byPlace);
    EXPECT_EQ(cells, expected) << "a refused text leaves its cell as it was";
    // The refused direction on the text column adds no order, so only the one typed as d remains,
    // with 1 for descending.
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
    // Kept to show below that storing alone does not switch the table to another filter.
    const CString before = table->GetViewFilter().name;

    // Loaded, the table is not marked: it keeps its filter, and the combo offers the stored one.
    answer("G");
    editorCommand(ID_VIEW_FILTER_SAVE);
    AfxSetModalHook({});
    EXPECT_TRUE(messages.empty());
    ViewFilter stored;
    ASSERT_EQ(stored.Fetch(editor->GetViewType(), "G"), 0);
    EXPECT_EQ(stored.cells, editor->GetViewFilter().cells);
    // The document lets go of the editor although its window is still open, so the rest of the
    // test goes on with its own pointer.
    EXPECT_EQ(document()->viewFilterEditor, nullptr) << "every table forgets the editor";
    EXPECT_EQ(table->GetViewFilter().name, before);
    auto* combo = static_cast<CComboBox*>(projectFrame()->GetFilterBar().GetDlgItem(IDC_FILTER_COMBO));
    // FindStringExact gives a negative number for a missing entry, so 0 or more means that G is
    // listed.
    EXPECT_GE(combo->FindStringExact(-1, "G"), 0);

    // Marked for requery, it takes G and lists its rows.
    ASSERT_EQ(type(2, text, "IS NULL"), CString());
    table->TakeTableProperties(); // marks it, as a change of project does
    // No hook answers a name dialog this time; the filter has been called G since the first store.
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
    // A copy taken after storing, so it carries the name G and outlives the editor's own filter.
    const ViewFilter g = editor->GetViewFilter();
    // Values are kept for two filters that differ only in name. Removing G may drop the first
    // entry but has to leave the one for H.
    table->GetJustInFilters().push_back(std::make_unique<JustInFilter>(JustInFilter{0, g, g}));
    ViewFilter other = g;
    other.name = "H";
    table->GetJustInFilters().push_back(std::make_unique<JustInFilter>(JustInFilter{0, other, other}));

    // No: nothing is removed.
    answer("", IDNO);
    editorCommand(ID_VIEW_FILTER_DELETE);
    // Storing showed no message box, so the only text recorded is the question about removing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), Resources::format(IDS_VIEW_FILTER_DELETE_ASK, CString("G")));
    ViewFilter stored;
    EXPECT_EQ(stored.Fetch(g.Type, "G"), 0);

    // Replaces the hook that answered No; the same command now goes through.
    answer("", IDYES);
    editorCommand(ID_VIEW_FILTER_DELETE);
    AfxSetModalHook({});
    // Fetch returns 0 when it finds the filter, so any other result means that it is gone from the
    // database.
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
    // The second command should bring up a message box, and the hook has to be there to answer it.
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
    // The count is still the one from before, so opening the editor again raised no further
    // message.
    EXPECT_EQ(messages.size(), 1u);
    // The earlier editor went with its window, so the new one is fetched from the document and not
    // taken from the member.
    auto* again = dynamic_cast<ViewFilterEditor*>(document()->viewFilterEditor);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetLastFilterName(), table->GetViewFilter().name);

    CWnd::Guard againWindow(again->GetParentFrame());
    // Both guards are taken while the windows exist, as the frames cannot be asked for once the
    // project window has closed.
    CWnd::Guard projectWindow(projectFrame());
    projectWindow.get()->SendMessage(WM_CLOSE);
    Deliver();
    EXPECT_FALSE(projectWindow);
    EXPECT_FALSE(againWindow) << "the editor closes with the project window";
}

TEST_P(ViewFilterEditorTest, AtTheFamilyLevelAProjectsFilterIsEditedInItsProjectAndKeepsItsProjectName)
{
    // Logs on without naming a project, then opens two together, which makes the document a
    // multi-project one.
    LogOn("u4");
    CreateShell();
    BrowseProject({"P", "R"});
    ASSERT_NE(document(), nullptr);
    ASSERT_EQ(document()->IsMultiProject(), 1);
    table = currentTable();
    ASSERT_NE(table, nullptr);
    // A copy: the name and condition set below do not touch the table's own filter.
    ViewFilter mine = table->GetViewFilter();
    mine.name = "My filter";
    const auto name = std::find(mine.columns.begin(), mine.columns.end(), 30352); // the sample set's name
    ASSERT_NE(name, mine.columns.end());
    // One condition in the first row; the cell needs the column's place, so the iterator is turned
    // into a distance from the start.
    mine.cells = {{0, int(name - mine.columns.begin()), "Stab*"}};
    CString schema;
    ASSERT_EQ(ViewFilterTable::SchemaOf("P", schema), 0);
    // Stored in the schema found for P, which is where the editor has to look for it later.
    ASSERT_EQ(mine.Store(schema), 0);

    // Only the name changes here. It reads \P\My filter, and the editor has to split it into the
    // project P and the filter name My filter.
    table->GetViewFilter().name = "\\P\\My filter";
    projectFrame()->SendMessage(WM_COMMAND, ID_EDIT_VIEW_FILTER);
    editor = dynamic_cast<ViewFilterEditor*>(document()->viewFilterEditor);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetProjectName(), CString("P"));
    EXPECT_EQ(editor->GetLastFilterName(), CString("My filter"));
    // The condition was put only into the stored copy, so finding it here shows that the editor
    // read the filter from P and did not take over the table's.
    EXPECT_EQ(editor->GetViewFilter().cells, mine.cells);

    table->TakeTableProperties(); // marks it for requery
    editorCommand(ID_VIEW_FILTER_SAVE);
    // The editor works with the bare name, so the project prefix has to be put back when the table
    // takes the filter.
    EXPECT_EQ(table->GetViewFilter().name, CString("\\P\\My filter"));
    ViewFilter stored;
    EXPECT_EQ(stored.Fetch(mine.Type, "My filter", schema), 0);
}

TEST_P(ViewFilterEditorTest, ColumnsComeBeforeTheCurrentOneAndGoWithTheirConditionsOnly)
{
    ASSERT_NO_FATAL_FAILURE(openEditor());
    const int text = columnOfType({FieldTypeCString, FieldTypeChars});
    const int number = columnOfType({FieldTypeInt, FieldTypeDouble, FieldTypeId});
    const std::vector<int> columns = editor->GetViewFilter().columns;
    // A third column, neither of the two that keep their conditions, so its removal can be told
    // apart from damage to theirs.
    const auto other =
        std::find_if(columns.begin(), columns.end(), [&](int id) { return id != text && id != number; });
    ASSERT_NE(other, columns.end());
    const int gone = *other;
    ASSERT_EQ(type(1, text, "LIKE Stab*"), CString());
    ASSERT_EQ(type(0, number, "d"), CString());
    ASSERT_EQ(type(2, gone, "IS NULL"), CString());

    // The person types in the column, then removes it.
    ASSERT_TRUE(editor->Table().EditCell(2, gone));
    editorCommand(ID_VIEW_FILTER_REMOVE_COLUMN);
    EXPECT_EQ(placeOf(gone), -1);
    EXPECT_EQ(editor->GetViewFilter().columns.size(), columns.size() - 1);
    // Three entries were typed, but the direction is held as a sort order and not as a cell. Of
    // the two cells only the text column's is left.
    EXPECT_EQ(editor->GetViewFilter().cells.size(), 1u) << "the removed column's condition went with it";
    EXPECT_EQ(cellOf(1, text), CString("LIKE Stab*"));
    EXPECT_EQ(cellOf(0, number), CString("descending"));
    EXPECT_EQ(editor->Table().GetFields().GetDef(gone), nullptr) << "the grid no longer shows it";

    // Added back before the text column, where the cursor is; OK with nothing chosen says so and waits.
    const int textPlace = placeOf(text);
    ASSERT_TRUE(editor->Table().EditCell(1, text));
    std::vector<CString> offered;
    // One hook serves both windows. OK with nothing chosen opens a message box from inside the
    // dialog, so the hook is entered a second time before the first SendMessage returns.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        auto* dialog = dynamic_cast<ViewFilterAddColumnsDlg*>(&modal);
        ASSERT_NE(dialog, nullptr);
        CListCtrl& list = dialog->GetList();
        for (int row = 0; row < list.GetItemCount(); ++row)
            offered.push_back(list.GetItemText(row, 0));
        dialog->SendMessage(WM_COMMAND, IDOK);
        // The list shows names and not ids, so the removed field is looked up by its name in the
        // catalogue.
        const CString name = ViewCatalogue::For(editor->GetViewType())->Field(gone)->GetName();
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == name)
                list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        dialog->SendMessage(WM_COMMAND, IDOK);
    });
    editorCommand(ID_VIEW_FILTER_ADD_COLUMNS);
    AfxSetModalHook({});
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_VIEW_FILTER_CHOOSE_FIELDS)});
    EXPECT_EQ(offered.size(), 1u) << "only the fields the filter does not show";
    // The new column takes the text column's place and pushes it one to the right: if text was at
    // 2, the new one is at 2 and text at 3.
    EXPECT_EQ(placeOf(gone), textPlace);
    EXPECT_EQ(placeOf(text), textPlace + 1);
    // Cells go by place, so this holds only if the condition moved along with its column.
    EXPECT_EQ(cellOf(1, text), CString("LIKE Stab*"));
    EXPECT_EQ(cellOf(0, number), CString("descending"));
    std::vector<int> shown; // the grid's columns in the order it shows them, after its row column
    // Starts at 1 because column 0 of the grid is its row column and stands for no field.
    for (int col = 1; col < editor->Table().Model()->ColCount(); ++col)
        shown.push_back(editor->Table().Model()->FieldId(col));
    EXPECT_EQ(shown, editor->GetViewFilter().columns) << "the grid shows the new column in its place";

    // Stored, the filter runs with its columns as the editor shows them.
    answer("Columns");
    editorCommand(ID_VIEW_FILTER_SAVE_AS);
    AfxSetModalHook({});
    ViewFilter stored;
    ASSERT_EQ(stored.Fetch(editor->GetViewType(), "Columns"), 0);
    EXPECT_EQ(stored.columns, editor->GetViewFilter().columns);
    EXPECT_EQ(stored.cells, editor->GetViewFilter().cells);
    // 0 means that the statement could be built; otherwise the filter's own error text is printed.
    EXPECT_EQ(stored.BuildStatement(CString(), -1, -1), 0)
        << stored.GetStatementError().toQString().toStdString();
}

TEST_P(ViewFilterEditorTest, F1InTheEditorsWindowAsksForTheEditorsHelpTopic)
{
    ASSERT_NO_FATAL_FAILURE(openEditor());
    std::vector<UINT> topics;
    SetHelpTopicHandler([&](UINT topic) { topics.push_back(topic); });
    bool pressed = false;
    // Emitting the signal runs whatever is connected to the shortcut, without the window needing
    // the keyboard focus.
    for (QShortcut* shortcut : editor->GetParentFrame()->GetWidget()->findChildren<QShortcut*>())
        if (shortcut->isEnabled() && shortcut->key() == QKeySequence(Qt::Key_F1)) {
            emit shortcut->activated();
            pressed = true;
        }
    // The handler refers to the local list of topics, so it has to be removed before the test
    // ends, and before the assertion that may end it early.
    SetHelpTopicHandler(nullptr);
    ASSERT_TRUE(pressed) << "the editor's window has no F1";
    // Compares the whole list, so a topic asked for twice would fail as well.
    EXPECT_EQ(topics, std::vector<UINT>{ViewFilterTable::kHelpTopic});
}

TEST_P(ViewFilterEditorTest, AChangedFilterListReachesTablesOfItsTypeByWhatTheyShow)
{
    ASSERT_NO_FATAL_FAILURE(openEditor());
    // This local hides the helper of the same name, so nothing is typed into the grid in this
    // test.
    const int type = table->GetViewType();
    const int current = document()->currentViewType;
    const int text = columnOfType({FieldTypeCString, FieldTypeChars});
    auto* combo = static_cast<CComboBox*>(projectFrame()->GetFilterBar().GetDlgItem(IDC_FILTER_COMBO));
    // The table shows F as it was stored first, with values kept for F and for H.
    ViewFilter f = table->GetViewFilter();
    f.name = "F";
    ASSERT_EQ(f.Store(), 0);
    // The table now shows the same F as the database, which lets a later change to the stored one
    // be noticed.
    table->GetViewFilter() = f;
    // Adds an entry under the given name that otherwise equals F, so the names alone decide which
    // entries are dropped.
    const auto keep = [&](const char* name) {
        ViewFilter kept = f;
        kept.name = name;
        table->GetJustInFilters().push_back(std::make_unique<JustInFilter>(JustInFilter{0, kept, kept}));
    };
    keep("F");
    keep("H");
    const auto keptNames = [&] {
        std::vector<CString> names;
        for (const auto& entry : table->GetJustInFilters())
            names.push_back(entry->GetName());
        return names;
    };
    // Sends the tables the hint directly, without going through the editor. It stores nothing
    // itself, so a filter has to be stored before its change is announced.
    const auto changed = [&](int viewType, const char* name) {
        document()->UpdateAllViews(nullptr, projecthint::kViewFiltersChanged,
                                   ViewFilterChange{viewType, name, CString()});
    };

    // Another type's filter leaves the table alone.
    changed(type + 1, "F");
    EXPECT_EQ(keptNames(), (std::vector<CString>{"F", "H"}));

    // Not shown, the table lists the names afresh when it next fills the combo.
    ViewFilter g = f;
    g.name = "G";
    ASSERT_EQ(g.Store(), 0);
    // Another current type makes the table count as not shown while the hint arrives. The real
    // type is put back before the table is asked for anything.
    document()->currentViewType = type + 1;
    changed(type, "G");
    document()->currentViewType = current;
    table->FillFilterCombo();
    EXPECT_GE(combo->FindStringExact(-1, "G"), 0);
    EXPECT_EQ(table->GetViewFilter().name, CString("F"));

    // Not shown, a table showing the changed filter takes it as stored now and drops its kept values.
    ViewFilter changedF = f;
    // Only this copy and the database get the condition; the table goes on showing F without it
    // until the hint comes.
    changedF.cells = {{0, placeOf(text), "LIKE Stab*"}};
    ASSERT_EQ(changedF.Store(), 0);
    document()->currentViewType = type + 1;
    changed(type, "F");
    document()->currentViewType = current;
    EXPECT_EQ(table->GetViewFilter().name, CString("F"));
    EXPECT_EQ(table->GetViewFilter().cells, changedF.cells);
    // The values for H stay, because only the filter named in the hint has changed.
    EXPECT_EQ(keptNames(), std::vector<CString>{"H"});

    // Shown, it fills its combo anew at once.
    ViewFilter k = f;
    k.name = "K";
    ASSERT_EQ(k.Store(), 0);
    // The table's type is current now, and nothing fills the combo by hand before the check, so
    // the hint alone has to bring K in.
    changed(type, "K");
    EXPECT_GE(combo->FindStringExact(-1, "K"), 0);
}

// Runs each test above once per backend, so what they store and fetch has to work the same on
// SQLite and PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, ViewFilterEditorTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
