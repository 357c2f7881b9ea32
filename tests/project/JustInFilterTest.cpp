// Just-in filters of a project table: a "?" cell asks for its value through the dialog, answered here
// through the modal hook, and the values kept stay with the table under the filter's name.
#include <dialogs/JustInViewFilterCondition.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/common_ids.h>
#include <resources/viewfilter_ids.h>

namespace {

struct InjectionsTable : ProjectBaseTableView
{
    InjectionsTable() : ProjectBaseTableView(11, kNoCopy) {}
};

// The injections' filter F asking for the least injection volume (the catalogue has no date column yet;
// a number is read by its field's type the same way).
constexpr int kInjectionVolume = 29982;

ViewFilter askingForAVolume()
{
    ViewFilter filter;
    filter.Type = 11;
    filter.name = "F";
    filter.columns = {kInjectionVolume};
    filter.cells = {{0, 0, ">= ?"}};
    return filter;
}

class JustInFilterTest : public ::testing::Test
{
protected:
    void TearDown() override { AfxSetModalHook({}); }
    // Answers the dialog with `value`, the keep box as given, and OK.
    void answer(const CString& value, bool keep)
    {
        AfxSetModalHook([this, value, keep](CWnd& modal) {
            auto* dialog = dynamic_cast<JustInViewFilterCondition*>(&modal);
            ASSERT_NE(dialog, nullptr);
            ++asked;
            dialog->SetDlgItemText(IDC_JUST_IN_VALUE_1, value);
            dialog->CheckDlgButton(IDC_JUST_IN_KEEP, keep ? BST_CHECKED : BST_UNCHECKED);
            dialog->SendMessage(WM_COMMAND, IDOK);
        });
    }
    int asked = 0;
    InjectionsTable table;
};

TEST_F(JustInFilterTest, AFilterWithoutQuestionsNeverAsks)
{
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "nothing to ask"; });
    table.GetViewFilter().cells = {{0, 0, "Assay*"}};
    EXPECT_TRUE(table.CheckJustInConditions());
}

TEST_F(JustInFilterTest, KeptValuesCarryFlagZeroSoEachRunAsksAgainAndAddsAnEntry)
{
    const ViewFilter filter = askingForAVolume();
    table.GetViewFilter() = filter;
    answer("1.5", true);
    ASSERT_TRUE(table.CheckJustInConditions());
    EXPECT_EQ(table.GetViewFilter().cells[0].text, CString(">= 1.5"));
    ASSERT_EQ(table.GetJustInFilters().size(), 1u);
    const JustInFilter& kept = *table.GetJustInFilters()[0];
    EXPECT_EQ(kept.flag, 0);
    EXPECT_EQ(kept.GetName(), CString("F"));
    EXPECT_EQ(kept.second.cells[0].text, CString(">= ?"));

    table.GetViewFilter() = filter;
    answer("2.5", true);
    ASSERT_TRUE(table.CheckJustInConditions());
    EXPECT_EQ(asked, 2) << "the second run asked again";
    EXPECT_EQ(table.GetJustInFilters().size(), 2u);

    // Without keep nothing more is kept.
    table.GetViewFilter() = filter;
    answer("3.5", false);
    ASSERT_TRUE(table.CheckJustInConditions());
    EXPECT_EQ(table.GetJustInFilters().size(), 2u);
}

TEST_F(JustInFilterTest, AnyEntryModeAppliesTheEarlierFilterOfAFlagZeroEntry)
{
    table.GetViewFilter() = askingForAVolume();
    answer("1.5", true);
    ASSERT_TRUE(table.CheckJustInConditions());
    int index = ProjectBaseTableView::kJustInAnyEntry;
    EXPECT_EQ(table.ApplyJustInFilter(index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(table.GetViewFilter().cells[0].text, CString(">= ?"));
    // The mode that runs a filter finds no flag-0 entry.
    index = -1;
    EXPECT_EQ(table.ApplyJustInFilter(index), 1);
    EXPECT_EQ(index, -1);
}

TEST_F(JustInFilterTest, WithApplyWithoutAskingTheKeptValuesApplyAndTheDialogStaysShut)
{
    const ViewFilter filter = askingForAVolume();
    table.GetViewFilter() = filter;
    answer("1.5", true);
    ASSERT_TRUE(table.CheckJustInConditions());
    table.GetJustInFilters()[0]->flag = 1;

    table.GetViewFilter() = filter;
    EXPECT_TRUE(table.CheckJustInConditions());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(table.GetViewFilter().cells[0].text, CString(">= 1.5"));
}

} // namespace
