// Printing from review as a person prints: with the first demonstration sample set in review, Ctrl+P opens
// the Print dialog; the person chooses the file printer (the printer list's last entry), types a file
// name and presses Return. The PDF written holds the review's chromatogram with its texts.
#include "ReviewPersonTest.h"

#include <QStandardPaths>
#include <iostream>

namespace person {

namespace {

class ReviewPrintPersonTest : public ReviewPersonTest
{
};

TEST_F(ReviewPrintPersonTest, CtrlPPrintsTheReviewToAPdfFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) reads the printed file back";
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the sample set shows in review";

    const std::optional<QString> text = printToPdf(QStringLiteral("review.pdf"));
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->simplified().isEmpty()) << "the page carries the review's texts";
    std::cout << "The printed page's text:\n" << text->toStdString() << "\n";
}

} // namespace

} // namespace person
