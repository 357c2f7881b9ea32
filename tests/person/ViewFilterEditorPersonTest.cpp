// A view filter made in the editor: from the project window's View menu the person opens the view-filter
// editor, types a condition on the sample sets' name, saves the filter under a new name and closes the
// editor; picked in the filter bar's combo, the new filter shows the sample sets the demonstration
// project's own filter of the same condition shows.
#include "PersonTest.h"

namespace person {

namespace {

// In the editor window: the name column's cell in the first row of conditions (after the id column).
const QPoint kNameCondition(470, 66);
const QString kEditorTitle = QStringLiteral("View Filter Editor");

class ViewFilterEditorPersonTest : public PersonTest
{
protected:
    // Picks the combo's entry `down` steps below its first one; the table's picture once it settled.
    QImage pickFilter(int down, const QPoint& origin, const QImage& shown)
    {
        desktop->click(origin + kProjectFilterCombo);
        desktop->press(QStringLiteral("Home"));
        for (int step = 0; step < down; ++step)
            desktop->press(QStringLiteral("Down"));
        desktop->press(QStringLiteral("Return"));
        return waitForSettled(kProjectTable.translated(origin), shown);
    }
};

TEST_F(ViewFilterEditorPersonTest, AConditionTypedAndSavedInTheEditorFiltersTheTable)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const QImage sampleSets = showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();

    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("e"));
    const auto editor = desktop->waitFor(exactly(kEditorTitle), 30s);
    ASSERT_TRUE(editor) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*editor));
    screenshot(QStringLiteral("editor"));

    desktop->click(editor->rect.topLeft() + kNameCondition);
    desktop->type(QStringLiteral("Stability*"));
    desktop->press(QStringLiteral("Return"));
    screenshot(QStringLiteral("condition"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("a"));
    const auto name = desktop->waitFor(exactly(QStringLiteral("Save View Filter")), 30s);
    ASSERT_TRUE(name);
    ASSERT_TRUE(desktop->waitForKeyboard(*name));
    desktop->type(QStringLiteral("Mine"));
    screenshot(QStringLiteral("name"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Save View Filter"))));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("c"));
    ASSERT_TRUE(desktop->waitGone(exactly(kEditorTitle))) << "Filter > Close closes the editor";

    // The names sort: Mine, Stability only, then Default.
    const QImage mine = pickFilter(0, origin, sampleSets);
    screenshot(QStringLiteral("mine"));
    EXPECT_NE(mine, sampleSets) << "the new filter shows fewer sample sets";
    const QImage all = pickFilter(2, origin, mine);
    EXPECT_NE(all, mine) << "the default filter shows every sample set";
    const QImage stability = pickFilter(1, origin, all);
    screenshot(QStringLiteral("stability-only"));
    EXPECT_EQ(mine, stability) << "the new filter shows what the stored one of the same condition shows";
}

TEST_F(ViewFilterEditorPersonTest, AColumnRemovedFromTheEditorComesBackFromItsColumnsMenu)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);

    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("e"));
    const auto editor = desktop->waitFor(exactly(kEditorTitle), 30s);
    ASSERT_TRUE(editor) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*editor));
    const QRect grid = editor->rect.adjusted(0, 40, 0, 0);
    const QImage whole = desktop->grab(grid);

    // The cursor in the name column's condition, Columns > Remove Column.
    desktop->click(editor->rect.topLeft() + kNameCondition);
    desktop->press(QStringLiteral("Escape"));
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("r"));
    const QImage removed = waitForSettled(grid, whole);
    screenshot(QStringLiteral("removed"));
    EXPECT_NE(removed, whole);

    // Columns > Add Columns offers it; the first field offered comes back.
    desktop->press(QStringLiteral("alt+c"));
    desktop->press(QStringLiteral("a"));
    const auto adding = desktop->waitFor(exactly(QStringLiteral("Add Columns")), 30s);
    ASSERT_TRUE(adding);
    ASSERT_TRUE(desktop->waitForKeyboard(*adding));
    // The field removed is the only one offered; Space selects it, as in any list.
    desktop->press(QStringLiteral("space"));
    screenshot(QStringLiteral("add-columns"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Add Columns"))));
    const QImage added = waitForSettled(grid, removed);
    screenshot(QStringLiteral("added"));
    EXPECT_NE(added, removed);
}

} // namespace

} // namespace person
