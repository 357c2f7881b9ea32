/*
 * Checks the resource tables built into the program and the typed ids used to look them up. The
 * static_asserts settle at compile time which id converts to which kind; the tests then look up
 * known entries by kind and number and format messages from the string table. The last test walks
 * the tables of each subsystem, using the helpers collect, resolves and expectCommands, to find
 * duplicates and references that lead nowhere.
 */
#include <gtest/gtest.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <set>
#include <type_traits>

using namespace kw::res;

// The kind of a name is part of its type: a name converts to the ids of the kinds it was defined in
// and to nothing else, and a bare number never becomes an id by accident.
static_assert(std::is_convertible_v<decltype(IDR_MAINFRAME), MenuId>);
static_assert(std::is_convertible_v<decltype(IDR_MAINFRAME), StringId>);
// The number 128 has no dialog, so passing this name to a dialog lookup must not compile.
static_assert(!std::is_convertible_v<decltype(IDR_MAINFRAME), DialogId>);
static_assert(!std::is_convertible_v<decltype(ID_FILE_PRINT), StringId>);
static_assert(!std::is_convertible_v<uint32_t, CommandId>);
// These commands keep the numbers MFC gives them; a changed number in a .res file stops the build
// here.
static_assert(ID_FILE_PRINT == 57607 && ID_FILE_PRINT_PREVIEW == 57609 && ID_APP_EXIT == 57665 &&
              AFX_ID_PREVIEW_CLOSE == 58112 && ID_HELP == 57670 && ID_WINDOW_CASCADE == 57650);

TEST(Resources, LookupIsByKindAndId)
{
    // Number 128 is a string, a menu, an accelerator table, a tool bar and an image, all different.
    EXPECT_EQ(Resources::string(IDR_MAINFRAME), "Kestrawn");
    const MenuResource* menu = Resources::menu(IDR_MAINFRAME);
    ASSERT_NE(menu, nullptr);
    // Fatal on purpose: the lines below index up to items[7].
    ASSERT_EQ(menu->items.size(), 8u);
    EXPECT_EQ(menu->items[0].text, "&File");
    EXPECT_EQ(menu->items[7].items.back().command, ID_APP_ABOUT);
    const ToolbarResource* bar = Resources::toolbar(IDR_MAINFRAME);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->bitmap, 128u);
    EXPECT_EQ(bar->buttons[0].command, ID_FILE_NEW);
    EXPECT_TRUE(bar->buttons[3].isSeparator());
    // The tool bar stores its image as a bare number, so the kind has to be stated by an explicit
    // conversion.
    const ImageResource* strip = Resources::image(ImageId(bar->bitmap));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->format, "svg");
    EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(strip->data.data()), 5), "<?xml");
    // The same number misses here because each kind has its own table; a miss gives null.
    EXPECT_EQ(Resources::dialog(DialogId(128)), nullptr);

    const AcceleratorResource* keys = Resources::accelerators(IDR_MAINFRAME);
    ASSERT_NE(keys, nullptr);
    const auto print = std::find_if(keys->entries.begin(), keys->entries.end(),
                                    [](const Accelerator& a) { return a.command == ID_FILE_PRINT; });
    // The search may end without a match, and the end iterator must not be dereferenced below.
    ASSERT_NE(print, keys->entries.end());
    EXPECT_EQ(print->sequence, "Ctrl+P");
    EXPECT_EQ(print->modifiers, Accelerator::Ctrl);

    const CommandResource* command = Resources::command(ID_FILE_PRINT);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->prompt, "Print the active document");
    EXPECT_EQ(command->tooltip, "Print");

    // Ids from data may miss.
    EXPECT_EQ(Resources::menu(MenuId(4242)), nullptr);
    EXPECT_TRUE(Resources::string(StringId(4242)).IsEmpty());
}

TEST(Resources, CStringLoadsFromTheStringTable)
{
    CString text;
    EXPECT_TRUE(text.LoadString(AFX_IDS_UNTITLED));
    EXPECT_EQ(text, "Untitled");
    // LoadString takes a plain number, so a miss is possible. It returns false and also empties
    // the text, which still held "Untitled" from the load before.
    EXPECT_FALSE(text.LoadString(4242));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(Resources, FormatChecksArgumentsAndShowsRawTextOnMismatch)
{
    EXPECT_EQ(Resources::format(IDS_INTEGER_OUT_OF_RANGE, 1, 99), "Enter a whole number from 1 to 99.");
    EXPECT_EQ(Resources::format(IDS_FILE_OPEN_FAILED, "run 7.cdf", "no such file"),
              "The file \"run 7.cdf\" cannot be opened: no such file");
    // The text "1" does not fit %d, so the whole message is shown with its conversions unfilled
    // rather than partly formatted.
    EXPECT_EQ(Resources::format(IDS_INTEGER_OUT_OF_RANGE, "1", 99), "Enter a whole number from %d to %d.");
    // The format wants two numbers and gets one, which counts as a mismatch too.
    EXPECT_EQ(Resources::format(IDS_REAL_OUT_OF_RANGE, 0.5), "Enter a number from %g to %g.");
    // A plain string is not a format: with no arguments it is itself, with any it stays raw.
    EXPECT_EQ(Resources::format(AFX_IDS_IDLEMESSAGE), "Ready");
    EXPECT_EQ(Resources::format(AFX_IDS_IDLEMESSAGE, 3), "Ready");
}

TEST(Resources, DialogTemplateKeepsTabOrderGroupsAndRectangles)
{
    const DialogResource* about = Resources::dialog(IDD_ABOUTBOX);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->caption, "About Kestrawn");
    EXPECT_EQ(about->cx, 260);
    EXPECT_EQ(about->cy, 55);
    std::vector<uint32_t> order;
    for (const DialogControl& c : about->controls) {
        order.push_back(c.id);
    }
    // The order of controls in the template is the tab order, so this comparison covers sequence
    // as well as presence. It also ends with IDOK, the control that back() takes next.
    EXPECT_EQ(order, (std::vector<uint32_t>{IDC_ABOUT_ICON, IDC_STATIC, IDC_ABOUT_VERSION, IDOK}));
    const DialogControl& ok = about->controls.back();
    EXPECT_EQ(ok.kind, ControlKind::Button);
    EXPECT_TRUE(ok.has(TabStop) && ok.has(Group) && ok.has(DefaultButton));
    // The version text starts no group of its own; it belongs to the one opened before it.
    EXPECT_FALSE(about->controls[2].has(Group));
    // The rectangle has a meaning only when hasRect is set.
    ASSERT_TRUE(ok.hasRect);
    EXPECT_EQ(std::tuple(ok.rect.x, ok.rect.y, ok.rect.cx, ok.rect.cy), std::tuple(203, 7, 50, 14));
}

namespace {

// Adds the id of each table entry to seen, paired with its kind. The pair is the key because one
// number may serve several kinds, as 128 does; only the same kind and number twice is a fault, and
// insert then reports false.
template <typename T>
void collect(std::set<std::pair<Kind, uint32_t>>& seen, Kind kind, std::span<const T> table,
             const char* subsystem)
{
    for (const T& r : table) {
        EXPECT_TRUE(seen.insert({kind, r.id}).second)
            << "resource " << int(kind) << "/" << r.id << " defined twice (in " << subsystem << ")";
    }
}

// Turns a kind known only at run time into the matching typed lookup, since each id type is
// accepted by its own function.
bool resolves(Kind kind, uint32_t id)
{
    switch (kind) {
    case Kind::String:
        // findString returns a pointer, so a missing string can be told from one that is present
        // but empty; string() gives empty text for a miss.
        return Resources::findString(StringId(id)) != nullptr;
    case Kind::Command:
        return Resources::command(CommandId(id)) != nullptr;
    case Kind::Control:
        return Resources::control(ControlId(id)) != nullptr;
    case Kind::Dialog:
        return Resources::dialog(DialogId(id)) != nullptr;
    case Kind::Menu:
        return Resources::menu(MenuId(id)) != nullptr;
    case Kind::Accelerator:
        return Resources::accelerators(AcceleratorId(id)) != nullptr;
    case Kind::Toolbar:
        return Resources::toolbar(ToolbarId(id)) != nullptr;
    case Kind::Image:
        return Resources::image(ImageId(id)) != nullptr;
    case Kind::Hint:
        return Resources::hint(HintId(id)) != nullptr;
    }
    // Reached only for a value outside the cases above. A kind added without a case thus counts as
    // unresolved and fails the test.
    return false;
}

// Checks the commands of a menu at every depth. Entries of other types are not looked up, but
// their nested items are still visited; an empty list ends the recursion.
void expectCommands(std::span<const MenuItem> items)
{
    for (const MenuItem& item : items) {
        if (item.type == MenuItem::Type::Command) {
            EXPECT_TRUE(resolves(Kind::Command, item.command)) << item.text;
        }
        expectCommands(item.items);
    }
}

} // namespace

// Code names ids through generated symbols, so the build already refuses an id that does not exist;
// this checks the other half: every symbol has its resources, and the tables agree with each other.
TEST(Resources, EveryNameResolvesAndNoResourceIsDefinedTwice)
{
    // Shared by all subsystems, so a resource defined in two of them is found as well as one
    // repeated inside a single table.
    std::set<std::pair<Kind, uint32_t>> seen;
    size_t symbols = 0;
    for (const SubsystemTables* t : Resources::subsystems()) {
        collect(seen, Kind::String, t->strings, t->name.data());
        collect(seen, Kind::Command, t->commands, t->name.data());
        collect(seen, Kind::Control, t->controls, t->name.data());
        collect(seen, Kind::Dialog, t->dialogs, t->name.data());
        collect(seen, Kind::Menu, t->menus, t->name.data());
        collect(seen, Kind::Accelerator, t->accelerators, t->name.data());
        collect(seen, Kind::Toolbar, t->toolbars, t->name.data());
        collect(seen, Kind::Image, t->images, t->name.data());
        collect(seen, Kind::Hint, t->hints, t->name.data());
        for (const SymbolInfo& s : t->symbols) {
            ++symbols;
            for (int k = 0; k < kKindCount; ++k) {
                // A symbol carries one bit for each kind it was defined as, and each set bit must
                // lead to a resource with its number.
                if (s.kinds & kindBit(Kind(k))) {
                    EXPECT_TRUE(resolves(Kind(k), s.id)) << s.name << " has no resource of kind " << k;
                }
            }
        }
        for (const MenuResource& m : t->menus) {
            expectCommands(m.items);
        }
        for (const AcceleratorResource& a : t->accelerators) {
            for (const Accelerator& e : a.entries) {
                EXPECT_TRUE(resolves(Kind::Command, e.command)) << e.sequence;
            }
        }
        for (const ToolbarResource& b : t->toolbars) {
            // A bitmap of 0 means the tool bar has no image, so there is nothing to look up.
            EXPECT_TRUE(b.bitmap == 0 || resolves(Kind::Image, b.bitmap));
            for (const ToolbarButton& button : b.buttons) {
                EXPECT_TRUE(button.isSeparator() || resolves(Kind::Command, button.command));
            }
        }
        for (const DialogResource& d : t->dialogs) {
            for (const DialogControl& c : d.controls) {
                EXPECT_TRUE(resolves(Kind::Control, c.id)) << "dialog " << d.id << " control " << c.id;
            }
        }
    }
    // Empty tables would pass every loop above without a single check; this lower bound makes sure
    // there was something to test.
    EXPECT_GT(symbols, 50u);
}
