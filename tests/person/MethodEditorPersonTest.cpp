// The method editor window by mouse: Edit Methods in the navigation bar opens it, and its three method
// links, clicked in turn, each show their pane and name it in the window's title.
#include "ReviewPersonTest.h"

namespace person {

namespace {

// The navigation bar's Edit Methods link and its three method links, and the editor window's title bar,
// from the main window's top left corner as it first shows.
const QPoint kMethodEditorEditMethodsLink(124, 347);
const QPoint kMethodEditorMethodSetsLink(133, 368);
const QPoint kMethodEditorInstrumentLink(124, 403);
const QPoint kMethodEditorProcessingLink(124, 438);
const QRect kMethodEditorTitleBar(300, 20, 600, 18);

class MethodEditorPersonTest : public ReviewPersonTest
{
};

TEST_F(MethodEditorPersonTest, TheThreeMethodLinksShowTheirPanesInTurn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    const QRect titleBar = at(kMethodEditorTitleBar);
    const QImage project = waitForSettled(titleBar, QImage());

    desktop->click(at(kMethodEditorEditMethodsLink));
    const QImage methodSets = waitForSettled(titleBar, project);
    screenshot(QStringLiteral("edit-methods"));
    EXPECT_NE(methodSets, project) << "the method editor comes to the front";

    struct Link
    {
        QPoint place;
        const char* picture;
    };
    QImage before = methodSets;
    std::vector<QImage> titles;
    for (const Link& link : {Link{kMethodEditorProcessingLink, "processing-methods"},
                             Link{kMethodEditorInstrumentLink, "instrument-methods"},
                             Link{kMethodEditorMethodSetsLink, "method-sets"}}) {
        SCOPED_TRACE(link.picture);
        desktop->click(at(link.place));
        const QImage shown = waitForSettled(titleBar, before);
        screenshot(QString::fromLatin1(link.picture));
        EXPECT_NE(shown, before) << "the title names the pane the link shows";
        titles.push_back(shown);
        before = shown;
    }
    EXPECT_EQ(titles.back(), methodSets) << "back on the method sets";
    exitTheProgram();
}

} // namespace

} // namespace person
