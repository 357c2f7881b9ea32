// Which lines of a stored or paused sample set are locked, by how the set was opened.
#include <gtest/gtest.h>
#include <model/data/ResumeInfo.h>
#include <model/data/SampleSetDB.h>

namespace {

// Builds a set that stopped at the zero-based index `line` after `injection` of that line's
// injections had run. The ids 41 and 42 and the name are fixed, so a test can check that
// ResumeInfo carried them over.
SampleSetDB storedSet(bool resumable, int line, int injection)
{
    SampleSetDB set;
    set.id = 41;
    set.name = "Assay 3";
    set.resumable = resumable;
    set.resumeLine = line;
    set.resumeInjection = injection;
    set.followingId = 42;
    return set;
}

// Asks about the indexes 0 to lines - 1 in ascending order, so the result compares directly with a
// sorted list.
std::vector<int> lockedOf(const ResumeInfo& info, int lines)
{
    std::vector<int> locked;
    for (int i = 0; i < lines; ++i)
        if (info.IsLineLocked(i))
            locked.push_back(i);
    return locked;
}

TEST(ResumeInfoTest, LocksTheLinesThatRanByHowTheSetWasOpened)
{
    struct Case
    {
        const char* name;
        SampleSetDB set;
        int resume;
        int state;
        std::vector<int> locked;
    };
    // With resume at -1 the set's own resumable flag decides: true gives the offered state, false
    // the other. A 0 turns the offer down even for a resumable set, and then only the lines before
    // the stop stay locked.
    const Case cases[] = {
        // Stopped at line 5 after two of its injections: line 5 ran in part.
        {"stopped mid-line, resume offered",
         storedSet(true, 5, 2),
         -1,
         ResumeInfo::kStoredResumeOffered,
         {0, 1, 2, 3, 4, 5}},
        {"stopped between lines",
         storedSet(true, 5, 0),
         1,
         ResumeInfo::kStoredResumeOffered,
         {0, 1, 2, 3, 4}},
        {"resume not offered", storedSet(true, 2, 0), 0, ResumeInfo::kStoredResumeNotOffered, {0, 1}},
        {"not resumable: everything",
         storedSet(false, 2, 0),
         -1,
         ResumeInfo::kStoredResumeNotOffered,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"nothing ran yet: a new method", storedSet(true, 0, 0), -1, ResumeInfo::kNone, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResumeInfo info;
        info.SetFromSampleSet(c.set, c.resume);
        EXPECT_EQ(info.state, c.state);
        EXPECT_EQ(lockedOf(info, 8), c.locked);
    }
}

TEST(ResumeInfoTest, KeepsTheSetItCameFromAndResetsToANewMethod)
{
    ResumeInfo info;
    info.SetFromSampleSet(storedSet(false, 2, 0), -1);
    EXPECT_EQ(info.sampleSetId, 41u);
    EXPECT_EQ(info.secondId, 42u);
    EXPECT_EQ(info.sampleSetName, "Assay 3");
    EXPECT_FALSE(info.MayAddLines());
    info.Reset();
    EXPECT_EQ(info.sampleSetId, GetNULL_IDENT());
    EXPECT_TRUE(info.MayAddLines());

    ResumeInfo paused;
    paused.state = ResumeInfo::kRunningSetPaused;
    paused.resumable = true;
    paused.resumeLine = 3;
    paused.resumeInjection = 0;
    EXPECT_EQ(lockedOf(paused, 5), (std::vector<int>{0, 1, 2}));
}

} // namespace
