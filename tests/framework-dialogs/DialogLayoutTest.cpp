// Every dialog template of every resource file as a person meets it: no control on top of another, all
// inside the dialog, every text readable in the dialog's font.
#include "DialogLayoutCheck.h"
#include "DialogTestSupport.h"

#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <gmock/gmock.h>
#include <resources/Resources.h>

using kw::res::ControlKind;
using kw::res::DialogControl;
using kw::res::DialogRect;
using kw::res::DialogResource;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Stands in for a custom control whose library this test does not load; only its place matters.
class PlaceholderControl : public CWnd
{
protected:
    // registerMissingControlClasses hands out objects made with new and keeps no pointer to them,
    // so each one frees itself when its window is gone.
    void PostNcDestroy() override { delete this; }
};

// LayoutFaults builds real windows, so this has to run before the resource templates are walked.
// Asking first whether a class is registered leaves an existing registration in place and lets
// several templates, or a second call, name the same class.
void registerMissingControlClasses()
{
    for (const kw::res::SubsystemTables* tables : Resources::subsystems()) {
        for (const DialogResource& tpl : tables->dialogs) {
            for (const DialogControl& c : tpl.controls) {
                // The copy provides the terminated string that c_str() passes to the two
                // registration calls.
                const std::string className(c.className);
                if (c.kind == ControlKind::Custom && !AfxIsControlClassRegistered(className.c_str())) {
                    AfxRegisterControlClass(className.c_str(), [] { return new PlaceholderControl; });
                }
            }
        }
    }
}

// TabStop is the only flag set. No control made here is Hidden or Multiline, so none of them
// escapes a check through those flags.
DialogControl placed(ControlKind kind, uint32_t id, std::string_view text, DialogRect rect)
{
    return DialogControl{kind, id, text, {}, kw::res::TabStop, true, rect};
}

// The rectangles are left, top, width and height in dialog units. Across, the buttons run from 7
// to 57 and from 40 to 90; down, from 7 to 21 and from 12 to 26. They share 17 by 9 units, and
// both stay inside the 120 by 60 dialog.
const DialogControl kOverlappingButtons[] = {
    placed(ControlKind::Button, 1, "OK", {7, 7, 50, 14}),
    placed(ControlKind::Button, 2, "Cancel", {40, 12, 50, 14}),
};
// The right edge is at 100 + 50 = 150, past the dialog's width of 120.
const DialogControl kButtonPastTheEdge[] = {
    placed(ControlKind::Button, 1, "OK", {100, 7, 50, 14}),
};
// 30 units hold between seven and eight average characters and 8 units hold one line, so these 32
// characters wrap to more height than the label has.
const DialogControl kLabelTooNarrow[] = {
    placed(ControlKind::Static, 3, "A label far longer than its room", {7, 7, 30, 8}),
};
// Six letters fit in the room of ten average characters; the six markers before them take none.
const DialogControl kAccessKeyMarkers[] = {
    placed(ControlKind::Static, 3, "&a&b&c&d&e&f", {7, 7, 40, 8}),
    placed(ControlKind::Edit, 20, "", {50, 5, 60, 12}),
};
// The radio buttons lie inside the group box, a pair the overlap check passes over, and they miss
// each other: the first ends at 18 + 10 = 28, the second starts at 30.
const DialogControl kGroupedRadios[] = {
    placed(ControlKind::GroupBox, 4, "Mode", {7, 7, 100, 40}),
    placed(ControlKind::Radio, 5, "&Fast", {14, 18, 80, 10}),
    placed(ControlKind::Radio, 6, "&Slow", {14, 30, 80, 10}),
};
// The log-on dialog's shape: a combo box's height is its dropped list, which may pass over the buttons.
const DialogControl kComboAboveButtons[] = {
    placed(ControlKind::Combo, 7, "", {7, 7, 100, 80}),
    placed(ControlKind::Button, 1, "OK", {7, 28, 50, 14}),
};

// Both texts mark an R, which is compared and reported in lower case. The controls do not touch,
// so the shared key is the only fault.
const DialogControl kRepeatedAccessKey[] = {
    placed(ControlKind::Check, 8, "&Remember", {7, 7, 60, 10}),
    placed(ControlKind::Button, 9, "&Reset", {7, 20, 50, 14}),
};
// A label after its field: its key jumps to the next row's field.
const DialogControl kLabelAfterItsField[] = {
    placed(ControlKind::Edit, 10, "", {7, 7, 40, 12}),
    placed(ControlKind::Static, 11, "&Volume (µL)", {50, 9, 60, 8}),
    placed(ControlKind::Edit, 12, "", {7, 27, 40, 12}),
    placed(ControlKind::Static, 13, "Run &time (min)", {50, 29, 60, 8}),
};
// The first edit shares its label's row and lies to its right. The second starts at 31, 2 units
// under a label that ends at 21 + 8 = 29, well within the one label height allowed.
const DialogControl kLabelsBesideAndOverTheirFields[] = {
    placed(ControlKind::Static, 14, "&Name:", {7, 7, 30, 8}),
    placed(ControlKind::Edit, 15, "", {40, 5, 60, 12}),
    placed(ControlKind::Static, 16, "&Comment:", {7, 21, 40, 8}),
    placed(ControlKind::Edit, 17, "", {7, 31, 93, 12}),
};

struct LayoutCase
{
    const char* name;
    std::span<const DialogControl> controls;
    const char* fault; // nullptr: a person can use it
};

// A case gives exactly one fault or none. kLabelAfterItsField gives two, so it has a test of its
// own.
const LayoutCase kCases[] = {
    {"two buttons on each other", kOverlappingButtons, "overlaps"},
    {"a button past the dialog's edge", kButtonPastTheEdge, "outside the dialog"},
    {"a label too narrow for its text", kLabelTooNarrow, "does not fit"},
    {"access-key markers in a label", kAccessKeyMarkers, nullptr},
    {"a group box round its radio buttons", kGroupedRadios, nullptr},
    {"a combo box whose list drops over a button", kComboAboveButtons, nullptr},
    {"one access key on two controls", kRepeatedAccessKey, "share the access key \"r\""},
    {"labels beside and over their fields", kLabelsBesideAndOverTheirFields, nullptr},
};

} // namespace

class DialogLayoutTest : public dlgtest::DialogTest
{
};

TEST_F(DialogLayoutTest, EveryTemplateOfEveryResourceFileIsLaidOutForAPerson)
{
    registerMissingControlClasses();
    int walked = 0;
    for (const kw::res::SubsystemTables* tables : Resources::subsystems()) {
        for (const DialogResource& tpl : tables->dialogs) {
            SCOPED_TRACE(std::string(tables->name) + ".res dialog " + std::to_string(tpl.id) + " \"" +
                         std::string(tpl.caption) + "\"");
            EXPECT_THAT(dlgtest::LayoutFaults(tpl), IsEmpty());
            ++walked;
        }
    }
    // Without this count, empty resource tables would let the test pass with nothing measured.
    EXPECT_GT(walked, 0) << "no dialog templates were found";
}

// Label 11 ends at 9 + 8 = 17 and the next field starts at 27. That gap of 10 is more than the
// label's height of 8, so control 12 does not count as the field under it. No control follows
// label 13, so its key has nowhere to go.
TEST_F(DialogLayoutTest, FindsALabelWhoseAccessKeyMissesItsField)
{
    const DialogResource tpl{99999, "Test", 120, 60, {}, 0, 0, kLabelAfterItsField};
    EXPECT_THAT(dlgtest::LayoutFaults(tpl),
                ::testing::ElementsAre(HasSubstr("\"&Volume (µL)\": its access key reaches control 12"),
                                       HasSubstr("\"Run &time (min)\": its access key reaches no field")));
}

TEST_F(DialogLayoutTest, FindsOverlapsControlsOutsideAndTextsThatDoNotFit)
{
    for (const LayoutCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const DialogResource tpl{99999, "Test", 120, 60, {}, 0, 0, c.controls};
        const std::vector<std::string> faults = dlgtest::LayoutFaults(tpl);
        if (c.fault == nullptr) {
            EXPECT_THAT(faults, IsEmpty());
        } else {
            // ElementsAre with one matcher also fails on a second fault, so a case cannot pass
            // with an unexpected fault beside the expected one.
            EXPECT_THAT(faults, ::testing::ElementsAre(HasSubstr(c.fault)));
        }
    }
}
