// Printing from review as a person prints: with the first demonstration sample set in review, Ctrl+P opens
// the Print dialog; the person chooses the file printer (the printer list's last entry), types a file
// name and presses Return. The PDF written holds the review's chromatogram with its texts.
#include "PrintedFile.h"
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

    desktop->press(QStringLiteral("ctrl+p"));
    const auto print = desktop->waitFor(exactly(QStringLiteral("Print")), 30s);
    ASSERT_TRUE(print) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*print));
    // The printer list's last entry prints to a file, whose name the field beside it then takes.
    desktop->press(QStringLiteral("alt+p"));
    desktop->press(QStringLiteral("End"));
    desktop->press(QStringLiteral("alt+n"));
    const QString path = session.home() + QStringLiteral("/review.pdf");
    desktop->type(path);
    waitForSettled(print->rect, QImage());
    screenshot(QStringLiteral("print-dialog"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Print")))) << "Return prints";

    ASSERT_TRUE(waitForWrittenFile(path)) << session.errors(*kestrawn).toStdString();
    const std::optional<QString> text = pdfText(path);
    ASSERT_TRUE(text) << "the file is a PDF";
    EXPECT_FALSE(text->simplified().isEmpty()) << "the page carries the review's texts";
    std::cout << "The printed page's text:\n" << text->toStdString() << "\n";
}

} // namespace

} // namespace person
