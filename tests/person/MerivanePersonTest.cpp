// Merivane, the standalone instrument-method editor, as a person starts it: the log-on typed, LC1 chosen
// with the arrow keys, an instrument added from the instrument tree's menu by mouse, its button on the
// instrument tool bar clicked, and the method stored under a typed name.
#include "LabRows.h"
#include "PersonTest.h"

#include <QThread>
#include <model/data/InstMeth.h>

namespace person {

namespace {

const QString kEditor = QStringLiteral("merivane");
// In Merivane's frame, from its top left corner: empty space in the instrument tree once the tree shows at
// the left, below its items, and the Add item (the first) of its menu from where the menu opened.
const QPoint kMerivaneTreeSpace(50, 380);
const QPoint kMerivaneMenuAdd(30, 12);
// The instrument tool bar: the buttons of LC1's instruments and then the added one.
const QRect kMerivaneInstrumentBar(90, 24, 600, 90);
const int kMerivaneButtonPitch = 70;
// The page of the instrument shown, right of the tree.
const QRect kMerivanePage(200, 110, 560, 320);
const QPoint kMerivaneFirstButton(116, 57);

class MerivanePersonTest : public PersonTest
{
};

TEST_F(MerivanePersonTest, AMethodForLC1WithAnAddedInstrumentIsStoredUnderATypedName)
{
    using namespace std::chrono_literals;
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    kestrawn = &session.start(kEditor);

    const auto logOn = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
    ASSERT_TRUE(logOn) << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*logOn));
    desktop->type(kUser);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(kProject);
    desktop->press(QStringLiteral("Return"));

    // The system chooser: LC1 by the arrow keys.
    const auto select = desktop->waitFor(exactly(QStringLiteral("Select System")), 60s);
    ASSERT_TRUE(select) << "a new method asks for its system: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*select));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Up"));
    screenshot(QStringLiteral("lc1-chosen"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Select System")), 60s)) << programErrors();

    const auto frame = desktop->waitFor(QRegularExpression(QStringLiteral(".*Merivane.*")), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(frame) << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*frame));
    const QPoint origin = frame->rect.topLeft();
    const QRect bar = kMerivaneInstrumentBar.translated(origin);
    const QImage lc1 = waitForSettled(bar, QImage());
    screenshot(QStringLiteral("lc1-method"));
    EXPECT_GT(darkPixels(lc1), 200) << "LC1's instruments show on the instrument tool bar";

    // View > Instrument Tree, then Add from the menu of its instruments' root.
    const QRect whole(origin, frame->rect.size());
    const QImage withoutTree = desktop->grab(whole);
    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("r"));
    waitForSettled(whole, withoutTree);
    screenshot(QStringLiteral("tree-shown"));
    desktop->click(origin + kMerivaneTreeSpace, Desktop::Button::Right);
    QThread::msleep(500);
    screenshot(QStringLiteral("tree-menu"));
    desktop->click(origin + kMerivaneTreeSpace + kMerivaneMenuAdd);
    const auto newInstrument = desktop->waitFor(exactly(QStringLiteral("New Instrument")), 30s);
    ASSERT_TRUE(newInstrument) << "Add asks for the instrument's type: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*newInstrument));
    desktop->press(QStringLiteral("Down"));
    screenshot(QStringLiteral("type-chosen"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("New Instrument"))));
    const QImage addedBar = waitForSettled(bar, lc1);
    const QRect page = kMerivanePage.translated(origin);
    const QImage added = desktop->grab(page);
    screenshot(QStringLiteral("instrument-added"));
    EXPECT_NE(addedBar, lc1) << "the added instrument has a button of its own";

    // The first instrument's button clicked, then the added one's (the seventh): its page shows again.
    desktop->click(origin + kMerivaneFirstButton);
    const QImage first = waitForSettled(page, added);
    screenshot(QStringLiteral("first-button-clicked"));
    desktop->click(origin + kMerivaneFirstButton + QPoint(6 * kMerivaneButtonPitch, 0));
    EXPECT_EQ(waitForSettled(page, first), added) << "the added instrument's page, as when it was added";
    screenshot(QStringLiteral("added-button-clicked"));

    // File > Save Method As, a name typed.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("a"));
    const auto names = desktop->waitFor(exactly(QStringLiteral("Instrument Method")), 30s);
    ASSERT_TRUE(names) << "Save As asks for a name: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*names));
    desktop->type(QStringLiteral("LC1 plus"));
    screenshot(QStringLiteral("name-typed"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 1 AND NAME = ?",
                              QStringLiteral("LC1 plus")))
        << "the instrument method is stored: " << programErrors();
    screenshot(QStringLiteral("stored"));
    std::size_t instruments = 0;
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), [&instruments] {
        const std::unique_ptr<Method> stored = Method::FetchPoly(CString("LC1 plus"), Method::kInstrumentMethod);
        const auto* method = dynamic_cast<const InstMeth*>(stored.get());
        instruments = method != nullptr ? method->setups.size() : 0;
        return method != nullptr;
    }));
    EXPECT_EQ(instruments, 7u) << "LC1's six instruments and the one added";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), std::optional<int>(0)) << programErrors();
}

} // namespace

} // namespace person
