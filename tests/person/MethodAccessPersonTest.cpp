// The stored versions of a method by keyboard and mouse: the demonstration's processing method Assay,
// stored in two versions, selected in the Methods tab; Method Access from its right-click menu by
// the access key; both versions clicked and compared side by side, all fields shown from the comparison's
// tool bar; the versions list's own right-click menu.
#include "PersonTest.h"

namespace person {

namespace {

// The Methods tab and the Assay processing method's row, in the main window as it first shows.
const QPoint kMethodAccessMethodsTab(513, 122);
const QPoint kMethodAccessAssayRow(330, 204);
const QRegularExpression kMethodAccessTitle(QStringLiteral("Method Access"));
const QRegularExpression kMethodAccessCompareTitle(QStringLiteral("Method Comparison"));
const QRegularExpression kMethodAccessTablePropertiesTitle(QStringLiteral("Table Properties"));
const QRegularExpression kMethodAccessPrintTitle(QStringLiteral("Print"));
// The comparison's Print and All Fields buttons, from the top left corner of the window's inside.
const QPoint kMethodAccessPrintButton(16, 35);
const QPoint kMethodAccessAllFieldsButton(78, 35);
// The versions table's first two rows, as fractions of the dialog's frame.
constexpr double kMethodAccessVersionX = 0.3;
constexpr double kMethodAccessFirstVersionY = 0.33;
constexpr double kMethodAccessSecondVersionY = 0.38;

class MethodAccessPersonTest : public PersonTest
{
};

TEST_F(MethodAccessPersonTest, TwoVersionsOfAMethodAreComparedFromItsMethodAccess)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    std::optional<ShownWindow> main;
    QImage methods;
    ASSERT_NO_FATAL_FAILURE(methods = showTab(main, kProjectTable, kMethodAccessMethodsTab));
    const QPoint origin = main->rect.topLeft();
    screenshot(QStringLiteral("methods"));

    desktop->click(origin + kMethodAccessAssayRow, Desktop::Button::Right);
    const QImage menu = waitForSettled(kProjectTable.translated(origin), methods);
    screenshot(QStringLiteral("method-menu"));
    ASSERT_NE(menu, methods) << "a right click on a method offers its menu";
    desktop->press(QStringLiteral("a"));
    const std::optional<ShownWindow> access = waitForWindow(kMethodAccessTitle);
    ASSERT_TRUE(access) << "Method Access opens from the menu's access key";
    screenshot(QStringLiteral("versions"));

    desktop->click(access->at(kMethodAccessVersionX, kMethodAccessFirstVersionY));
    desktop->shiftClick(access->at(kMethodAccessVersionX, kMethodAccessSecondVersionY));
    screenshot(QStringLiteral("both-versions"));
    desktop->press(QStringLiteral("alt+c"));
    const std::optional<ShownWindow> comparison = waitForWindow(kMethodAccessCompareTitle);
    ASSERT_TRUE(comparison) << "Compare shows the two versions side by side";
    const QImage compared = waitForSettled(comparison->rect, QImage());
    screenshot(QStringLiteral("comparison"));
    EXPECT_GT(darkPixels(compared), 0) << "the comparison lists the differing field";

    desktop->click(comparison->rect.topLeft() + kMethodAccessAllFieldsButton);
    const QImage allFields = waitForSettled(comparison->rect, compared);
    screenshot(QStringLiteral("all-fields"));
    EXPECT_GT(darkPixels(allFields), darkPixels(compared))
        << "the tool bar's All Fields lists the alike fields too";

    desktop->click(comparison->rect.topLeft() + kMethodAccessPrintButton);
    const std::optional<ShownWindow> print = waitForWindow(kMethodAccessPrintTitle);
    ASSERT_TRUE(print) << "the tool bar's Print asks for the printer";
    waitForSettled(print->rect, QImage());
    screenshot(QStringLiteral("print"));
    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(kMethodAccessPrintTitle, std::chrono::seconds(10)));
    EXPECT_TRUE(waitForWindow(kMethodAccessCompareTitle))
        << "cancelling the print leaves the comparison open";

    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(kMethodAccessCompareTitle, std::chrono::seconds(10)))
        << "Escape closes the comparison";
    screenshot(QStringLiteral("comparison-closed"));
    EXPECT_TRUE(waitForWindow(kMethodAccessTitle)) << "Method Access stays open under it";

    const QImage beforeMenu = waitForSettled(access->rect, QImage());
    desktop->click(access->at(kMethodAccessVersionX, kMethodAccessFirstVersionY), Desktop::Button::Right);
    const QImage versionsMenu = waitForSettled(access->rect, beforeMenu);
    screenshot(QStringLiteral("versions-menu"));
    ASSERT_NE(versionsMenu, beforeMenu) << "a right click on a version offers the list's menu";
    desktop->press(QStringLiteral("t"));
    const std::optional<ShownWindow> properties = waitForWindow(kMethodAccessTablePropertiesTitle);
    ASSERT_TRUE(properties) << "the menu's Table Properties opens";
    waitForSettled(properties->rect, QImage());
    screenshot(QStringLiteral("table-properties"));
    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(kMethodAccessTablePropertiesTitle, std::chrono::seconds(10)));
    EXPECT_TRUE(waitForWindow(kMethodAccessTitle)) << "Method Access stays open";
}

} // namespace

} // namespace person
