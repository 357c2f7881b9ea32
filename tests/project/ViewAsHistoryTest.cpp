// The view-as history: its steps survive an archive, and moving back and forward keeps what it should.
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <project/ViewAsActionInfos.h>

namespace {

// Builds small view-as histories in memory and checks storing, truncating, moving, pushing and
// copying them. The entries take their values from an origin number, so one entry can be told from
// another, and the tests then set the public index and flags directly to put a history into the
// state they need. Serialize works in both directions: the archive it is given decides whether it
// stores or loads.
ViewAsActionInfo* step(int origin, const char* key)
{
    auto* info = new ViewAsActionInfo;
    info->originType = origin;
    info->ownKey = key;
    info->nextViewType = origin + 1;
    info->nextKey = "INJECTION.ID";
    info->rowsPerPage = 50 + origin;
    info->filter.Type = origin;
    info->filter.name = "Default";
    info->filter.columns = {30001, 30002};
    auto* ids = new ViewAsSet;
    ids->ids = {1, 2, 3};
    ids->project = "P";
    info->idSets.Add(ids);
    auto* page = new PageInfo("P");
    page->firstRow = 21;
    page->runningCount = 40;
    page->firstStatement = "SELECT 1";
    info->pages.Add(page);
    return info;
}

// Entry i gets origin 10 + i, so history(3) holds the origins 10, 11 and 12. The index starts at
// -1 and goes up by one with each Push, which leaves it on the last entry.
ViewAsActionInfos history(int entries)
{
    ViewAsActionInfos infos;
    for (int i = 0; i < entries; ++i) {
        infos.Push(step(10 + i, "SAMPLESET.ID"));
    }
    return infos;
}

TEST(ViewAsHistory, ThreeStepsWithTheirIndexAndFlagsSurviveAnArchive)
{
    ViewAsActionInfos stored = history(3);
    // The index differs from the 0 that the loading history has beforehand, so a load that left it
    // out would be noticed.
    stored.currentIndex = 1;
    stored.navigating = true;
    stored.wentBack = false;
    stored.wentForward = true;
    CArchive out(CArchive::store);
    stored.Serialize(out);

    CArchive in(out.GetFile()->ToByteArray());
    ViewAsActionInfos loaded = history(1); // loading replaces what was there
    loaded.Serialize(in);
    // An assertion that ends the test, because the loop below reaches into three entries.
    ASSERT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(loaded.currentIndex, 1);
    EXPECT_EQ(std::vector<bool>({loaded.navigating, loaded.wentBack, loaded.wentForward}),
              std::vector<bool>({true, false, true}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ViewAsActionInfo& a = *stored[i];
        const ViewAsActionInfo& b = *loaded[i];
        EXPECT_EQ(b.originType, a.originType);
        EXPECT_EQ(b.nextViewType, a.nextViewType);
        EXPECT_EQ(b.nextKey, a.nextKey);
        EXPECT_EQ(b.ownKey, a.ownKey);
        EXPECT_EQ(b.rowsPerPage, a.rowsPerPage);
        EXPECT_TRUE(b.filter == a.filter);
        EXPECT_TRUE(b.idSets == a.idSets);
        ASSERT_EQ(b.pages.GetSize(), 1);
        EXPECT_TRUE(*b.pages[0] == *a.pages[0]);
    }
}

TEST(ViewAsHistory, ACutShortArchiveIsRefused)
{
    ViewAsActionInfos stored = history(2);
    CArchive out(CArchive::store);
    stored.Serialize(out);
    QByteArray bytes = out.GetFile()->ToByteArray();
    // The start of the archive stays intact, so the loader runs out of bytes partway and has to
    // throw rather than return with what it has read.
    bytes.chop(3);
    CArchive in(bytes);
    ViewAsActionInfos loaded;
    EXPECT_THROW(loaded.Serialize(in), CArchiveException);
}

TEST(ViewAsHistory, TruncatingForwardKeepsTheStepsUpToTheCurrentOne)
{
    // The index is already 2, the last entry, so there is nothing to cut and the flags have to
    // stay too.
    ViewAsActionInfos atEnd = history(3);
    atEnd.navigating = atEnd.wentBack = true;
    atEnd.TruncateForward();
    EXPECT_EQ(atEnd.GetSize(), 3);
    EXPECT_TRUE(atEnd.navigating && atEnd.wentBack);

    ViewAsActionInfos inMiddle = history(3);
    inMiddle.currentIndex = 0;
    inMiddle.TruncateForward();
    EXPECT_EQ(inMiddle.GetSize(), 1);

    ViewAsActionInfos none = history(3);
    // With -1 no step is current, so all the entries count as lying ahead: the history empties and
    // the flags are reset.
    none.currentIndex = -1;
    none.navigating = none.wentBack = none.wentForward = true;
    none.TruncateForward();
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_FALSE(none.navigating || none.wentBack || none.wentForward);
}

TEST(ViewAsHistory, StepsOutsideTheHistoryAreRefusedAndPushAppendsAtTheEnd)
{
    ViewAsActionInfos infos = history(2);
    infos.currentIndex = 0;
    EXPECT_THROW(infos.GetPrevious(), CInvalidArgException);
    // The refused move has left the index at 0, where the entry with origin 10 is.
    EXPECT_EQ(infos.GetCurrent()->originType, 10);
    // Push neither cuts the entries ahead nor jumps to the new one: it lands at position 2 while
    // the index only goes from 0 to 1. Unless the index is at the end beforehand, the new step
    // does not become the current one.
    infos.Push(step(30, "RESULT.ID"));
    EXPECT_EQ(infos.GetSize(), 3);
    EXPECT_EQ(infos[2]->originType, 30);
    EXPECT_EQ(infos.currentIndex, 1);
    ViewAsActionInfos empty;
    EXPECT_THROW(empty.GetCurrent(), CInvalidArgException);
}

TEST(ViewAsHistory, CopiesAreDeepAndSelfAssignmentKeepsEverything)
{
    ViewAsActionInfos original = history(2);
    original.wentBack = true;
    ViewAsActionInfos copy(original);
    ASSERT_EQ(copy.GetSize(), 2);
    // The elements are pointers, so this compares addresses: the copy needs entries and pages of
    // its own.
    EXPECT_NE(copy[0], original[0]);
    EXPECT_NE(copy[0]->pages[0], original[0]->pages[0]);
    EXPECT_TRUE(copy.wentBack);
    // An Assign that emptied its target before reading the source would lose both entries here.
    copy.Assign(copy);
    EXPECT_EQ(copy.GetSize(), 2);
    copy.Clear();
    EXPECT_EQ(copy.currentIndex, -1);
    EXPECT_FALSE(copy.wentBack);
    EXPECT_EQ(original.GetSize(), 2);
}

} // namespace
