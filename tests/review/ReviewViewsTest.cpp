// The document's view list: finding views by class and putting the chromatogram views first.
#include "ReviewTestSupport.h"

#include <review/ReviewHints.h>
#include <review/views/CChromView2.h>

namespace reviewtest {
namespace {

// GetNextView moves `pos` on by itself, which is why the loop has no step of its own.
std::vector<CView*> viewsOf(const ReviewDoc& doc)
{
    std::vector<CView*> out;
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;)
        out.push_back(doc.GetNextView(pos));
    return out;
}

class ReviewViewsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The views are declared after the document and so are destroyed before it; they have to
        // be detached first. Walking a copy keeps the loop clear of the list that RemoveView
        // changes.
        for (CView* view : viewsOf(doc))
            doc.RemoveView(view);
    }
    ReviewDoc doc;
    HintRecorder other;
    CChromView chrom;
    CChromView2 chrom2;
};

// The second view is first there without the other, so a lookup that took it for a CChromView
// would answer it instead of null.
TEST_F(ReviewViewsTest, AskingForTheChromatogramViewNeverAnswersTheSecondOne)
{
    doc.m_bAutoDelete = FALSE;
    doc.AddView(&other);
    doc.AddView(&chrom2);
    EXPECT_EQ(doc.FindViewOfClass(RUNTIME_CLASS(CChromView)), nullptr);
    EXPECT_EQ(doc.FindViewOfClass(RUNTIME_CLASS(CChromView2)), &chrom2);
    doc.AddView(&chrom);
    EXPECT_EQ(doc.FindViewOfClass(RUNTIME_CLASS(CChromView)), &chrom);
}

TEST_F(ReviewViewsTest, PrimaryViewsMoveToTheHeadInTheirOrder)
{
    doc.m_bAutoDelete = FALSE;
    doc.AddView(&other);
    const POSITION unchanged = doc.PutPrimaryViewsFirst();
    EXPECT_EQ(unchanged, doc.GetFirstViewPosition());
    EXPECT_EQ(viewsOf(doc), (std::vector<CView*>{&other}));

    doc.AddView(&chrom2);
    doc.PutPrimaryViewsFirst();
    EXPECT_EQ(viewsOf(doc), (std::vector<CView*>{&chrom2, &other}));
    // Added last and still expected first: the order goes by the kind of view, not by when it was
    // added.
    doc.AddView(&chrom);
    doc.PutPrimaryViewsFirst();
    EXPECT_EQ(viewsOf(doc), (std::vector<CView*>{&chrom, &chrom2, &other}));
    EXPECT_EQ(doc.m_bAutoDelete, FALSE);
}

TEST_F(ReviewViewsTest, AnyViewRefusesAQueryAndEveryQueryStartsAfresh)
{
    doc.m_bAutoDelete = FALSE;
    doc.AddView(&other);
    EXPECT_TRUE(doc.ViewsAgree(reviewhint::kCommitTableEdits));
    other.refuse = true;
    EXPECT_FALSE(doc.ViewsAgree(reviewhint::kValidateMethodFields));
    other.refuse = false;
    EXPECT_TRUE(doc.ViewsAgree(reviewhint::kCommitCalibrationPoints));
    // One record for each of the three queries, the refused one included. Its 0 must not carry
    // over into the third.
    ASSERT_EQ(other.seen.size(), 3u);
    for (const auto& s : other.seen)
        EXPECT_EQ(s.intValue, 1); // each view is asked with the int set to 1
}

} // namespace
} // namespace reviewtest
