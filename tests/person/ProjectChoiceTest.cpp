// Logging on without naming a project: the project window asks which projects to open, its list shows
// the user's projects, and choosing one with the keyboard opens the window on it.
#include "PersonTest.h"

namespace person {

namespace {

const QString kChoice = QStringLiteral("Select Projects");

// The share of the rectangle's pixels that are white, as the list's empty rows are.
double whiteShare(const QImage& picture)
{
    qsizetype white = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            white += QColor(picture.pixel(x, y)) == QColor(Qt::white) ? 1 : 0;
        }
    }
    return picture.isNull() ? 0.0 : double(white) / double(picture.width() * picture.height());
}

class ProjectChoiceTest : public PersonTest
{
};

TEST_F(ProjectChoiceTest, LoggingOnWithoutAProjectOffersTheListAndTheKeyboardChoosesFromIt)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    QProcess& kestrawn = session.start(kProgram);

    const auto logOn = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
    ASSERT_TRUE(logOn) << session.errors(kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*logOn));
    desktop->type(kUser);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());

    const auto choice = desktop->waitFor(exactly(kChoice), 60s);
    ASSERT_TRUE(choice) << "logging on without a project asks for the projects; "
                        << session.errors(kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*choice));
    screenshot(QStringLiteral("choice"));
    // The list fills the dialog's middle; where it is missing the dialog's grey shows there.
    const QRect middle(choice->at(0.3, 0.45), choice->at(0.7, 0.7));
    EXPECT_GT(whiteShare(desktop->grab(middle)), 0.5) << "the list of projects is drawn";

    // Every offered project starts chosen; moving down and back up leaves only the first, DEMO (LOCKED,
    // the demonstration's locked project, follows it), and Return answers OK.
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Up"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kChoice)));
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << "choosing a project opens the project window; "
                      << session.errors(kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    screenshot(QStringLiteral("window"));
    // A locked project among the chosen ones would be refused in a message box of the program's title.
    const auto windows = desktop->windows();
    EXPECT_EQ(std::ranges::count_if(windows, [](const ShownWindow& w) { return w.title == kProgram; }), 1)
        << "only DEMO, which opens, is chosen";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(kestrawn, 60s), 0) << session.errors(kestrawn).toStdString();
}

} // namespace

} // namespace person
