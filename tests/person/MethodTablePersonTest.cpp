// The methods of the demonstration project by mouse: a click on the Methods tab lists them, and a double
// click on a processing method, or Open from its right-click menu, opens it in the method editor window.
#include "PersonTest.h"

namespace person {

namespace {

// Places in the main window as it first shows the project window: the Methods tab in the tab strip and
// the third method's row (the processing method Assay).
const QPoint kMethodsTab(513, 122);
const QPoint kProcessingMethodRow(330, 204);
const QRect kModeArea(220, 140, 700, 400);

class MethodTablePersonTest : public PersonTest
{
};

TEST_F(MethodTablePersonTest, ADoubleClickOpensAProcessingMethodInTheMethodEditor)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(showTab(main, kProjectTable, kMethodsTab));
    const QPoint origin = main->rect.topLeft();
    screenshot(QStringLiteral("methods"));

    const QImage before = desktop->grab(kModeArea.translated(origin));
    // Two clicks at one place in quick succession: a double click.
    desktop->click(origin + kProcessingMethodRow);
    desktop->click(origin + kProcessingMethodRow);
    const QImage opened = waitForSettled(kModeArea.translated(origin), before);
    screenshot(QStringLiteral("opened"));
    EXPECT_NE(opened, before) << "the method editor window shows the processing method";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(MethodTablePersonTest, OpenFromTheRightClickMenuShowsAProcessingMethodInTheMethodEditor)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    QImage methods;
    ASSERT_NO_FATAL_FAILURE(methods = showTab(main, kProjectTable, kMethodsTab));
    const QPoint origin = main->rect.topLeft();
    const QRect table = kProjectTable.translated(origin);

    desktop->click(origin + kProcessingMethodRow, Desktop::Button::Right);
    const QImage menu = waitForSettled(table, methods);
    screenshot(QStringLiteral("method-menu"));
    ASSERT_NE(menu, methods) << "a right click on a method offers its menu";
    const QImage before = desktop->grab(kModeArea.translated(origin));
    desktop->press(QStringLiteral("o"));
    const QImage opened = waitForSettled(kModeArea.translated(origin), before);
    screenshot(QStringLiteral("opened-from-menu"));
    EXPECT_NE(opened, before) << "Open shows the processing method in the method editor window";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
