// Leaving review with results integrated and not stored, by mouse and keyboard: the person integrates the
// first demonstration injection, clicks the navigation bar's project link and is asked whether to save
// the current results; Alt+N goes on to the project window without storing. At exit the same question
// comes again; Return on Yes stores the results, with their audit record, before the program ends.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

const QRect kPromptMenuArea(20, 20, 400, 300);

class ResultSavePromptPersonTest : public PersonTest
{
protected:
    QPoint at(QPoint p) const { return main.rect.topLeft() + p; }
    QRect at(const QRect& r) const { return r.translated(main.rect.topLeft()); }

    // A menu item by the menu's and the item's access keys, once the menu has closed and the drawing settled.
    void chooseItem(const char* menu, const char* item)
    {
        const QImage closed = waitForSettled(at(kPromptMenuArea), QImage());
        desktop->press(QString::fromLatin1(menu));
        const QImage open = waitForSettled(at(kPromptMenuArea), closed);
        desktop->press(QString::fromLatin1(item));
        waitForSettled(at(kPromptMenuArea), open);
        waitForSettled(at(kReviewArea), QImage());
    }

    // The program's message box: a window of its title beside the main window.
    std::optional<ShownWindow> waitForQuestion() const
    {
        using namespace std::chrono_literals;
        const QDeadlineTimer deadline(30s);
        while (!deadline.hasExpired()) {
            for (const ShownWindow& shown : desktop->windows())
                if (shown.title == kProgram && shown.rect != main.rect)
                    return shown;
            QThread::msleep(50);
        }
        return std::nullopt;
    }

    ShownWindow main;
};

TEST_F(ResultSavePromptPersonTest, LeavingReviewAsksToSaveTheIntegratedResults)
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

    // A stored processing method, unchanged, integrates the first injection.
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
    chooseItem("alt+p", "i"); // Process > Integrate
    const QImage integrated = desktop->grab(at(kReviewArea));
    screenshot(QStringLiteral("result-save-integrated"));

    // The project link switches mode: first the question.
    desktop->click(at(kProjectLinkPlace));
    const auto question = waitForQuestion();
    ASSERT_TRUE(question) << "leaving review asks to save the results"
                          << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    waitForSettled(question->rect, QImage());
    screenshot(QStringLiteral("result-save-question"));
    desktop->press(QStringLiteral("alt+n"));
    const QImage project = waitForSettled(at(kReviewArea), integrated);
    screenshot(QStringLiteral("result-save-project-window"));
    EXPECT_NE(project, integrated) << "No goes on to the project window";
    EXPECT_FALSE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = ?", "131"))
        << "nothing stored on No";

    // At exit the results are offered again; Yes (Return on the focused button) stores them.
    chooseItem("alt+f", "x");
    const auto atExit = waitForQuestion();
    ASSERT_TRUE(atExit) << "exit asks again" << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*atExit));
    waitForSettled(atExit->rect, QImage());
    screenshot(QStringLiteral("result-save-exit-question"));
    desktop->press(QStringLiteral("alt+y"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = ?", "131"))
        << "Yes at exit stores the results with their audit record";
}

} // namespace

} // namespace person
