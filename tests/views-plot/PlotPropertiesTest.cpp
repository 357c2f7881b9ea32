// The plot properties dialog through the modal hook: edits reach the view's definition and the plot
// at OK only, Cancel changes nothing, and bad values are refused with the focus on their field.
#include "PlotFixture.h"

#include <QListWidget>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/plots_ids.h>
#include <views/DrawDef2D.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotProperties.h>
#include <views/PlotView2D.h>

using plottest::makeChrom;

namespace {
// Stores a copy of the definition at each update, so a test sees how often the view was told and
// what the definition held at that moment, even if it changes later.
class PropertiesPlotView : public PlotView2D
{
public:
    using PlotView2D::PlotView2D;
    void PropertiesUpdate() override { updates.push_back(*GetDrawDef()); }
    std::vector<DrawDef2D> updates;
};

// Holds a view with three peaks that works directly on the fixture's def. The dialog runs modally
// inside EditProperties or the popup command, so a test first hands its steps to script(), then
// triggers the dialog, and checks the results after that call has returned.
class PlotPropertiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "plot", WS_OVERLAPPEDWINDOW, 0, 0, 800, 400, nullptr, 0));
        view = new PropertiesPlotView(&def);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &parent, 1));
        view->SendMessage(WM_SIZE, 0, MAKELPARAM(800, 400));
        view->GetDrawable()->AddGrob(makeChrom({2.0, 5.0, 8.0}).release());
    }
    void TearDown() override
    {
        // The hook holds this fixture and a script that refers to locals of the test, so it must
        // not outlive them.
        AfxSetModalHook({});
        parent.DestroyWindow();
    }

    // Message boxes are answered with OK and recorded; the sheet goes to `script`.
    void script(std::function<void(PlotProperties&)> script)
    {
        // The hook is entered again while a script is still running: pressing OK on a bad value
        // opens a message box from inside the sheet's script. That is why the box is handled first
        // and returns without touching the script.
        AfxSetModalHook([this, script = std::move(script)](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText().str());
                box->Answer(IDOK);
                return;
            }
            auto* sheet = dynamic_cast<PlotProperties*>(&modal);
            // Leaves only the hook, not the test, when some other modal window turns up.
            ASSERT_NE(sheet, nullptr);
            script(*sheet);
        });
    }

    // Sends the sheet the command of a clicked button. The call returns after the sheet has dealt
    // with it, so its effects can be checked on the next line.
    static void press(CWnd& sheet, UINT id) { sheet.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // Chooses a list entry the way a click does.
    static void choose(CWnd& page, UINT listId, int row)
    {
        qobject_cast<QListWidget*>(page.GetDlgItem(listId)->GetWidget())->setCurrentRow(row);
    }

    DrawDef2D def;
    CWnd parent;
    PropertiesPlotView* view = nullptr;
    std::vector<std::string> boxes;
};
} // namespace

TEST_F(PlotPropertiesTest, OkGivesTheViewTheEditedLimitsAndSwitches)
{
    // Nothing runs yet: these steps wait until the right click further down opens the dialog.
    script([&](PlotProperties& sheet) {
        auto& scale = sheet.ScalePage();
        CString text;
        scale.GetDlgItemText(IDC_PLOTPROP_XMIN, text);
        EXPECT_EQ(text, ""); // automatic
        scale.SetDlgItemText(IDC_PLOTPROP_XMIN, "1");
        // The blanks around the number are dropped: 6.5 is expected below.
        scale.SetDlgItemText(IDC_PLOTPROP_XMAX, " 6.5 ");
        scale.SetDlgItemText(IDC_PLOTPROP_YMAX, "250");
        // Pages count from 0 in the order scale, display, colours, fonts. Turning the page makes
        // the scale page take over its fields, so the limits have to be good by now.
        ASSERT_TRUE(sheet.SetActivePage(1));
        auto& display = sheet.DisplayPage();
        EXPECT_EQ(display.IsDlgButtonChecked(IDC_PLOTPROP_LEGEND), 1u);
        display.CheckDlgButton(IDC_PLOTPROP_LEGEND, 0);
        // The first two ids give the range of the radio group to clear, the third the button to
        // set.
        display.CheckRadioButton(IDC_PLOTPROP_OVERLAY, IDC_PLOTPROP_STACKS, IDC_PLOTPROP_STACKS);
        press(sheet, IDOK);
    });
    // The popup offers the dialog; choosing it runs the dialog.
    AfxSetPopupMenuHook([](CMenu&) { return static_cast<UINT>(PlotView2D::ID_PLOT_PROPERTIES); });
    const LPARAM at = MAKELPARAM(300, 200);
    // The whole path runs inside these two messages: the popup hook picks the properties command,
    // the command opens the sheet, the script edits it, and OK updates the view.
    view->SendMessage(WM_RBUTTONDOWN, 0, at);
    view->SendMessage(WM_RBUTTONUP, 0, at);
    AfxSetPopupMenuHook(nullptr);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(view->updates.size(), 1u);
    const DrawDef2D& seen = view->updates.front();
    EXPECT_EQ(seen.xMin, 1.0);
    EXPECT_EQ(seen.xMax, 6.5);
    // This field was left empty, and empty stands for automatic.
    EXPECT_EQ(seen.yMin, DrawDef2D::kAutomatic);
    EXPECT_EQ(seen.yMax, 250.0);
    EXPECT_FALSE(seen.legend);
    EXPECT_EQ(seen.displayMode, DrawDef2D::DisplayStacks);
    EXPECT_TRUE(def == seen); // the view's own definition was edited in place
    // The plot follows: the fixed limits make the world, the automatic one comes from the data, with
    // room below its flat ground (at 5).
    const WorldRect world = view->GetDrawable()->GetWorld();
    EXPECT_EQ(world.left, 1.0);
    EXPECT_EQ(world.right, 6.5);
    EXPECT_EQ(world.top, 250.0);
    // The automatic bottom goes with the fixed top: 0.2 * (250 - 5) = 49, so it must lie between
    // -44 and 5.
    EXPECT_LT(world.bottom, 5.0);
    EXPECT_GT(world.bottom, 5.0 - 0.2 * (world.top - 5.0));
}

TEST_F(PlotPropertiesTest, CancelChangesNothing)
{
    // Set before the world is read, so the comparison at the end shows the effect of the dialog
    // alone.
    def.xMin = 2.0;
    const DrawDef2D before = def;
    const WorldRect world = view->GetDrawable()->GetWorld();
    script([&](PlotProperties& sheet) {
        CString text;
        sheet.ScalePage().GetDlgItemText(IDC_PLOTPROP_XMIN, text);
        EXPECT_EQ(text, "2");
        sheet.ScalePage().SetDlgItemText(IDC_PLOTPROP_XMIN, "");
        sheet.ScalePage().SetDlgItemText(IDC_PLOTPROP_YMIN, "-3");
        ASSERT_TRUE(sheet.SetActivePage(2)); // the scale page took the edits into the working copy
        // An edit on a second page is still pending in its field when Cancel comes, besides those
        // already taken into the working copy.
        choose(sheet.ColourPage(), IDC_PLOTPROP_COLOUR_LIST, 1);
        sheet.ColourPage().SetDlgItemText(IDC_PLOTPROP_RED, "7");
        press(sheet, IDCANCEL);
    });
    // False tells the caller that nothing was changed.
    EXPECT_FALSE(view->EditProperties());
    EXPECT_TRUE(view->updates.empty());
    EXPECT_TRUE(def == before);
    EXPECT_EQ(view->GetDrawable()->GetWorld(), world);
}

// Four field texts, the control that must get the focus, and the message expected for them.
struct BadLimit
{
    const char* fields[4]; // x from, x to, y from, y to
    UINT focus;
    kw::res::StringId message;
};

TEST_F(PlotPropertiesTest, AnInvalidLimitIsRefusedWithTheFocusOnItsField)
{
    const UINT ids[4] = {IDC_PLOTPROP_XMIN, IDC_PLOTPROP_XMAX, IDC_PLOTPROP_YMIN, IDC_PLOTPROP_YMAX};
    // 1e999 is too large for a double and is refused like plain text. A wrong order puts the focus
    // on the upper field, and equal limits such as 3 and 3 count as wrong order too.
    const BadLimit cases[] = {
        {{"abc", "", "", ""}, IDC_PLOTPROP_XMIN, IDS_NOT_A_NUMBER},
        {{"", "", "1e999", ""}, IDC_PLOTPROP_YMIN, IDS_NOT_A_NUMBER},
        {{"5", "2", "", ""}, IDC_PLOTPROP_XMAX, IDS_PLOTPROP_LIMIT_ORDER},
        {{"", "", "3", "3"}, IDC_PLOTPROP_YMAX, IDS_PLOTPROP_LIMIT_ORDER},
    };
    const DrawDef2D before = def;
    for (const BadLimit& c : cases) {
        SCOPED_TRACE(std::string(c.fields[0]) + "|" + c.fields[1] + "|" + c.fields[2] + "|" + c.fields[3]);
        boxes.clear();
        bool stayedOpen = false;
        script([&](PlotProperties& sheet) {
            for (int i = 0; i < 4; ++i) {
                sheet.ScalePage().SetDlgItemText(ids[i], c.fields[i]);
            }
            press(sheet, IDOK);
            // Has to be read between OK and Cancel, since Cancel closes the sheet.
            stayedOpen = sheet.IsWindowVisible() && sheet.GetActivePage() == &sheet.ScalePage();
            EXPECT_EQ(CWnd::GetFocus(), sheet.ScalePage().GetDlgItem(c.focus));
            press(sheet, IDCANCEL);
        });
        EXPECT_FALSE(view->EditProperties());
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(boxes.size(), 1u);
        // Only the order message is compared word for word; for the other cases the single box is
        // what counts.
        if (c.message == IDS_PLOTPROP_LIMIT_ORDER) {
            EXPECT_EQ(boxes[0], Resources::string(c.message).str());
        }
        EXPECT_TRUE(view->updates.empty());
        EXPECT_TRUE(def == before);
    }
}

TEST_F(PlotPropertiesTest, ColoursPensAndFontsAreEditedEntryByEntry)
{
    script([&](PlotProperties& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(2));
        auto& colours = sheet.ColourPage();
        choose(colours, IDC_PLOTPROP_COLOUR_LIST, 1); // the second curve pen
        colours.SetDlgItemText(IDC_PLOTPROP_RED, "10");
        colours.SetDlgItemText(IDC_PLOTPROP_GREEN, "20");
        colours.SetDlgItemText(IDC_PLOTPROP_BLUE, "30");
        colours.SetDlgItemText(IDC_PLOTPROP_PEN_WIDTH, "3");
        // The third style in the list, expected as PS_DOT below.
        static_cast<CComboBox*>(colours.GetDlgItem(IDC_PLOTPROP_PEN_STYLE))->SetCurSel(2);
        // A bad value keeps its entry shown until it is mended.
        colours.SetDlgItemText(IDC_PLOTPROP_BLUE, "300");
        choose(colours, IDC_PLOTPROP_COLOUR_LIST, DrawDef2D::kPoolSize + 4);
        // The refused value 300 brings the list back to entry 1, so the shown fields still belong
        // to the entry they edit.
        EXPECT_EQ(colours.GetCurrentEntry(), 1);
        EXPECT_EQ(CWnd::GetFocus(), colours.GetDlgItem(IDC_PLOTPROP_BLUE));
        colours.SetDlgItemText(IDC_PLOTPROP_BLUE, "30");
        // The background is a plain colour: no width or style.
        choose(colours, IDC_PLOTPROP_COLOUR_LIST, DrawDef2D::kPoolSize + 4);
        // With 30 back in the field the same choice goes through, so the test ends with one
        // message box and not two.
        EXPECT_EQ(colours.GetCurrentEntry(), DrawDef2D::kPoolSize + 4);
        EXPECT_FALSE(colours.GetDlgItem(IDC_PLOTPROP_PEN_WIDTH)->IsWindowEnabled());
        colours.SetDlgItemText(IDC_PLOTPROP_RED, "240");
        colours.SetDlgItemText(IDC_PLOTPROP_GREEN, "240");
        colours.SetDlgItemText(IDC_PLOTPROP_BLUE, "200");

        ASSERT_TRUE(sheet.SetActivePage(3));
        auto& fonts = sheet.FontPage();
        choose(fonts, IDC_PLOTPROP_FONT_LIST, 1); // axes
        CString text;
        fonts.GetDlgItemText(IDC_PLOTPROP_FONT_SIZE, text);
        // An 11 pixel font at 96 dots per inch is 11 * 72 / 96 = 8.25 points.
        EXPECT_EQ(text, "8.25");
        fonts.SetDlgItemText(IDC_PLOTPROP_FONT_SIZE, "12");
        fonts.CheckDlgButton(IDC_PLOTPROP_BOLD, 1);
        fonts.SetDlgItemText(IDC_PLOTPROP_FONT_FACE, " Serif ");
        press(sheet, IDOK);
    });
    // Taken after the script is set but before the dialog runs, so it holds the unedited
    // definition.
    const DrawDef2D before = def;
    ASSERT_TRUE(view->EditProperties());
    EXPECT_EQ(boxes, std::vector<std::string>{"Enter a whole number from 0 to 255."});
    EXPECT_EQ(def.Pen(DrawDef2D::PoolPen(1)), (PlotPen{RGB(10, 20, 30), 3, PS_DOT}));
    // The neighbouring pen was not chosen and must not pick up the edits.
    EXPECT_EQ(def.Pen(DrawDef2D::PoolPen(0)), before.Pen(DrawDef2D::PoolPen(0)));
    EXPECT_EQ(def.background, RGB(240, 240, 200));
    const LOGFONT& axis = def.GetLogFont(DrawDef2D::FontAxis);
    // 12 points are 12 * 96 / 72 = 16 pixels; a negative height means the character height without
    // the internal leading.
    EXPECT_EQ(axis.lfHeight, -16);
    EXPECT_EQ(axis.lfWeight, FW_BOLD);
    EXPECT_STREQ(axis.lfFaceName, "Serif");
    // The title font was not touched: it keeps its exact height.
    EXPECT_EQ(def.GetLogFont(DrawDef2D::FontTitle).lfHeight,
              before.GetLogFont(DrawDef2D::FontTitle).lfHeight);
    ASSERT_EQ(view->updates.size(), 1u);
}

// Without a preference store the edits still reach the plot, and the user learns they were not kept.
TEST_F(PlotPropertiesTest, AnEditThatCannotBeStoredStillAppliesAndSaysSo)
{
    // Gives the definition a place in the preferences, so OK also tries to store it.
    view->SetDrawDefPrefs("PlotTest", "ReviewChromDef");
    script([&](PlotProperties& sheet) {
        sheet.ScalePage().SetDlgItemText(IDC_PLOTPROP_XMAX, "9");
        press(sheet, IDOK);
    });
    ASSERT_TRUE(view->EditProperties());
    EXPECT_EQ(def.xMax, 9.0);
    EXPECT_EQ(boxes, std::vector<std::string>{Resources::string(IDS_PLOTPROP_NOT_STORED).str()});
    // The failed storing must not swallow the update or cause a second one.
    EXPECT_EQ(view->updates.size(), 1u);
}
