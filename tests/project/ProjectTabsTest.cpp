// Which tab shows a view type, with and without the validation tabs and the peak tab.
#include <gtest/gtest.h>
#include <project/ProjectDoc.h>
#include <set>

namespace {

// Runs all eight combinations of the three flags and compares TabIndexOf with positions worked out
// here on their own, so a change to the tab order has to be made in both places.
TEST(ProjectTabs, EachViewTypeHasItsTabWhicheverOptionalTabsExist)
{
    // Paired by position with expected below, 19 entries each. A type added here needs its value
    // at the same place there, because the loop is bounded by this array alone and would read past
    // a shorter expected.
    const int types[] = {38, 37, 12, 11, 2, 3, 13, 5, 20, 75, 34, 7, 9, 33, 19, 21, 22, 1, 99};
    // Each bit of mask is one flag: 5, for example, is binary 101, so s and p are on and r is off.
    for (int mask = 0; mask < 8; ++mask) {
        const bool s = mask & 1;
        const bool r = mask & 2;
        const bool p = mask & 4;
        SCOPED_TRACE(testing::Message() << "s " << s << " r " << r << " p " << p);
        // The strip in order: the validation tabs where they exist, the tables up to the peaks, the peak
        // tab where it exists, then the rest; the three curve kinds share one tab; unknown types get 0.
        const int v = int(s) + int(r);
        // With all flags on, v is 2, type 20 gets tab 8, afterPeaks is 9 and type 22 gets 14. With
        // all off, v is 0 and types 20 and 75 both get 6: a type whose optional tab is absent gets
        // the index of the tab that follows.
        const int afterPeaks = v + int(p) + 6;
        const int expected[] = {0,
                                int(s),
                                v,
                                v + 1,
                                v + 2,
                                v + 3,
                                v + 4,
                                v + 5,
                                v + 6,
                                afterPeaks,
                                afterPeaks + 1,
                                afterPeaks + 2,
                                afterPeaks + 2,
                                afterPeaks + 2,
                                afterPeaks + 3,
                                afterPeaks + 4,
                                afterPeaks + 5,
                                0,
                                0};
        for (std::size_t i = 0; i < std::size(types); ++i) {
            // Nested inside the flags' trace, so a failure names both the view type and the
            // combination it failed in.
            SCOPED_TRACE(types[i]);
            EXPECT_EQ(ProjectDoc::TabIndexOf(types[i], s, r, p), expected[i]);
        }
    }
    // The plain window of the other edition: sample sets first, fractions 6, audit trail 11.
    EXPECT_EQ(ProjectDoc::TabIndexOf(12, false, false, false), 0);
    EXPECT_EQ(ProjectDoc::TabIndexOf(75, false, false, false), 6);
    EXPECT_EQ(ProjectDoc::TabIndexOf(22, false, false, false), 11);
}

TEST(ProjectTabs, EveryViewTypeHasItsOwnSlotAndOthersShareTheSpare)
{
    ProjectDoc doc;
    // Holds addresses, not values: two types answered with the same slot would leave the set
    // smaller than kSlotTypes.
    std::set<const ProjectDoc::TableSlot*> distinct;
    for (int type : ProjectDoc::kSlotTypes) {
        ProjectDoc::TableSlot& slot = doc.SlotOf(type);
        EXPECT_EQ(slot.type, type);
        distinct.insert(&slot);
    }
    EXPECT_EQ(distinct.size(), std::size(ProjectDoc::kSlotTypes));
    EXPECT_EQ(&doc.SlotOf(1), &doc.SlotOf(99));
    // The spare keeps type 0 even after being asked for as 1 and as 99, so a lookup of an unknown
    // type must not write that type into it.
    EXPECT_EQ(doc.SlotOf(1).type, 0);
}

} // namespace

#include <project/tables/ProjectAuditTrailTableView.h>
#include <project/tables/ProjectChannelTableView.h>
#include <project/tables/ProjectCustomFieldTableView.h>
#include <project/tables/ProjectFractionTableView.h>
#include <project/tables/ProjectInjectionTableView.h>
#include <project/tables/ProjectLCCurveTableView.h>
#include <project/tables/ProjectLSCalibrationTableView.h>
#include <project/tables/ProjectMWDCurveTableView.h>
#include <project/tables/ProjectMethodTableView.h>
#include <project/tables/ProjectPeakTableView.h>
#include <project/tables/ProjectResultSetTableView.h>
#include <project/tables/ProjectResultTableView.h>
#include <project/tables/ProjectSampleSetTableView.h>
#include <project/tables/ProjectSignOffTableView.h>
#include <project/tables/ProjectValidationResultTableView.h>
#include <project/tables/ProjectValidationStudyTableView.h>
#include <project/tables/ProjectViewfilterTableView.h>

namespace {

TEST(ProjectTabs, EachTableKnowsItsViewTypeAndWhatItsCopyCarries)
{
    constexpr int none = ProjectBaseTableView::kNoCopy;
    struct Row
    {
        // The class, not an object: the loop builds each table just before checking it.
        const CRuntimeClass* table;
        int viewType;
        int copyKind;
    };
    const Row rows[] = {
        {RUNTIME_CLASS(ProjectValidationStudyTableView), 38, 25},
        {RUNTIME_CLASS(ProjectValidationResultTableView), 37, 24},
        {RUNTIME_CLASS(ProjectSampleSetTableView), 12, 4},
        {RUNTIME_CLASS(ProjectInjectionTableView), 11, 2},
        {RUNTIME_CLASS(ProjectChannelTableView), 2, 1},
        {RUNTIME_CLASS(ProjectMethodTableView), 3, 5},
        {RUNTIME_CLASS(ProjectResultSetTableView), 13, 14},
        {RUNTIME_CLASS(ProjectResultTableView), 5, 15},
        {RUNTIME_CLASS(ProjectPeakTableView), 20, 0},
        {RUNTIME_CLASS(ProjectFractionTableView), 75, 0},
        {RUNTIME_CLASS(ProjectSignOffTableView), 34, 0},
        {RUNTIME_CLASS(ProjectLCCurveTableView), 7, 0},
        {RUNTIME_CLASS(ProjectMWDCurveTableView), 9, 0},
        {RUNTIME_CLASS(ProjectLSCalibrationTableView), 33, 0},
        {RUNTIME_CLASS(ProjectViewfilterTableView), 19, 10},
        {RUNTIME_CLASS(ProjectCustomFieldTableView), 21, 18},
        {RUNTIME_CLASS(ProjectAuditTrailTableView), 22, none},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.table->m_lpszClassName);
        // CreateObject hands over a heap object, and the unique_ptr deletes it at the end of each
        // pass.
        std::unique_ptr<CObject> object(row.table->CreateObject());
        auto* table = dynamic_cast<ProjectBaseTableView*>(object.get());
        // Catches a failed creation as well as a class not derived from ProjectBaseTableView. It
        // ends the whole test, so the rows after it go unchecked.
        ASSERT_NE(table, nullptr);
        // No window has been created for the table at this point, so both getters have to answer
        // without one.
        EXPECT_EQ(table->GetViewType(), row.viewType);
        EXPECT_EQ(table->GetCopyKind(), row.copyKind);
    }
}

} // namespace
