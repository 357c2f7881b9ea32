// Leaving review with results integrated and not stored, by mouse and keyboard: the person integrates the
// first demonstration injection, clicks the navigation bar's project link and is asked whether to save
// the current results; Alt+N goes on to the project window without storing. At exit the same question
// comes again; Return, on the default Yes, stores the results, with their audit record, before the program
// ends.
#include "LabRows.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

// A result stored by the person leaves this record.
constexpr const char* kStoredByThePerson =
    "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 131 AND UPPER(USR) = UPPER(?)";

class ResultSavePromptPersonTest : public ReviewPersonTest
{
};

TEST_F(ResultSavePromptPersonTest, LeavingReviewAsksToSaveTheIntegratedResults)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    reviewTheFirstSampleSet();

    // A stored processing method, unchanged, integrates the first injection.
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
    chooseItem("alt+p", "i"); // Process > Integrate
    const QImage integrated = desktop->grab(at(kReviewArea));
    screenshot(QStringLiteral("result-save-integrated"));

    // The project link switches mode: first the question.
    desktop->click(at(kProjectLinkPlace));
    const auto question = waitForMessageBox(main.rect);
    ASSERT_TRUE(question) << "leaving review asks to save the results"
                          << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    waitForSettled(question->rect, QImage());
    screenshot(QStringLiteral("result-save-question"));
    desktop->press(QStringLiteral("alt+n"));
    const QImage project = waitForSettled(at(kReviewArea), integrated);
    screenshot(QStringLiteral("result-save-project-window"));
    EXPECT_NE(project, integrated) << "No goes on to the project window";
    // The demonstration's own results carry records of their storing too: only the person's count.
    EXPECT_FALSE(labHasRow(session.labFolder(), kStoredByThePerson, kUser)) << "nothing stored on No";

    // At exit the results are offered again; Return takes the default, Yes, and stores them.
    chooseItem("alt+f", "x");
    const auto atExit = waitForMessageBox(main.rect);
    ASSERT_TRUE(atExit) << "exit asks again" << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*atExit));
    waitForSettled(atExit->rect, QImage());
    screenshot(QStringLiteral("result-save-exit-question"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(), kStoredByThePerson, kUser))
        << "Yes at exit stores the results with their audit record";
}

} // namespace

} // namespace person
