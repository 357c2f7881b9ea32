// Saving the review's processing method under a new name, by mouse and keyboard: the person opens the
// first sample set in review and the first stored processing method, chooses File > Save Processing Method
// As, types the new name and presses Return; the method is stored under that name.
#include "LabRows.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

const char* const kNewMethodName = "Weekly method";

class SaveProcMethodPersonTest : public ReviewPersonTest
{
};

TEST_F(SaveProcMethodPersonTest, ANameTypedAndReturnStoreTheMethod)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    reviewTheFirstSampleSet();
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());

    // File > Save Processing Method As: the name dialog, a name typed, Return.
    waitForSettled(at(kMenuArea), QImage());
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(at(kMenuArea), QImage());
    desktop->press(QStringLiteral("h"));
    const QRegularExpression methodTitle = exactly(QStringLiteral("Processing Method"));
    const auto names = desktop->waitFor(methodTitle);
    ASSERT_TRUE(names) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*names));
    // The method's own name is offered: the person clears it first.
    desktop->press(QStringLiteral("End"));
    for (int i = 0; i < 30; ++i)
        desktop->press(QStringLiteral("BackSpace"));
    desktop->type(QString::fromLatin1(kNewMethodName));
    waitForSettled(names->rect, QImage());
    screenshot(QStringLiteral("save-method-as-name"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(methodTitle)) << "Return stores";
    // Other method-set lines naming the method are offered to follow it: OK.
    const QRegularExpression followTitle = exactly(QStringLiteral("Method Set"));
    if (const auto follow = desktop->waitFor(followTitle, 5s)) {
        ASSERT_TRUE(desktop->waitForKeyboard(*follow));
        screenshot(QStringLiteral("save-method-as-lines"));
        desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop->waitGone(followTitle));
    }
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 2 AND NAME = ?",
                              QString::fromLatin1(kNewMethodName)))
        << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("save-method-as-saved"));
}

} // namespace

} // namespace person
