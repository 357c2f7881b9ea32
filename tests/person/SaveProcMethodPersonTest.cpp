// Saving the review's processing method under a new name, by mouse and keyboard: the person opens the
// first sample set in review and the first stored processing method, chooses File > Save Processing Method
// As, types the new name and presses Return; the method is stored under that name.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

const QRect kSaveMethodMenuArea(20, 20, 400, 300);
const char* const kNewMethodName = "Weekly method";

class SaveProcMethodPersonTest : public PersonTest
{
protected:
    QPoint at(QPoint p) const { return main.rect.topLeft() + p; }
    QRect at(const QRect& r) const { return r.translated(main.rect.topLeft()); }

    ShownWindow main;
};

TEST_F(SaveProcMethodPersonTest, ANameTypedAndReturnStoreTheMethod)
{
    using namespace std::chrono_literals;
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto shown = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    main = *shown;
    ASSERT_TRUE(desktop->waitForKeyboard(main));

    const QImage start = desktop->grab(at(kReviewArea));
    desktop->click(at(kProjectLinkPlace));
    const QImage sampleSets = waitForSettled(at(kReviewArea), start);
    desktop->click(at(kFirstSampleSetPlace));
    const QImage selected = waitForSettled(at(kReviewArea), sampleSets);
    desktop->click(at(kReviewLinkPlace));
    waitForSettled(at(kReviewArea), selected);

    const QRegularExpression methodTitle = exactly(QStringLiteral("Processing Method"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("o"));
    const auto methods = desktop->waitFor(methodTitle);
    ASSERT_TRUE(methods) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*methods));
    waitForSettled(methods->rect, QImage());
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Home"));
    waitForSettled(methods->rect, QImage());
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(methodTitle));
    waitForSettled(at(kReviewArea), QImage());

    // File > Save Processing Method As: the name dialog, a name typed, Return.
    waitForSettled(at(kSaveMethodMenuArea), QImage());
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(at(kSaveMethodMenuArea), QImage());
    desktop->press(QStringLiteral("h"));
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
