// The frame's bars: what shows with nothing stored, the bar menus and their commands, the edition.
#include "WindowTestSupport.h"

#include <acquisition/ValueWin.h>
#include <base/data/Environment.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/app_ids.h>

namespace windowtest {
namespace {

// Drives the run-samples frame and checks which bars show and what the bar menu lists. Each case
// opens the window itself and most then call connect(), because until then only the tool bar and
// the acquisition bar show. Captions link the cases: the menu takes its items from the captioned
// bars, so clearing a caption takes a bar out of the list and moves up the command ids of those
// behind it. Item positions and ids are therefore checked against the order of bars().
class BarsTest : public RunWindowTest
{
protected:
    // The bars in the frame's order, as the menu lists them while all are captioned.
    std::vector<CControlBar*> bars()
    {
        // While all of these have captions, an entry's index is its offset from kFirstBarCommand;
        // the temperature bar, at index 3, has kFirstBarCommand + 3. The preferences bar is not
        // among them, so the cases check it apart.
        return {&frame->m_wndToolBar,    &frame->m_wndModeBar,     &frame->m_wndDualTowerBar,
                &frame->m_wndTempBar,    &frame->m_wndFlowBar,     &frame->m_wndTimeRemainBar,
                &frame->m_wndSolventBar, &frame->m_wndGcValvesBar, &frame->m_wndMassSpecBar,
                &frame->m_wndExpressBar};
    }

    static CString caption(CControlBar* bar)
    {
        CString text;
        bar->GetWindowText(text);
        return text;
    }
};

TEST_P(BarsTest, OpensTitledWithTheToolBarAndTheAcquisitionBarOnlyUntilASystemIsConnected)
{
    openWindow();
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, Resources::string(IDS_RUNSAMPLES_TITLE));
    EXPECT_EQ(frame->m_wndToolBar.GetResourceID(), static_cast<UINT>(IDR_RUNSAMPLES_TOOLBAR));
    for (CControlBar* bar : bars()) {
        const bool alwaysShown = bar == &frame->m_wndToolBar || bar == &frame->m_wndExpressBar;
        // The caption in the message tells which bar of the loop failed.
        EXPECT_EQ(bar->IsVisible() != FALSE, alwaysShown) << caption(bar).GetString();
    }
}

TEST_P(BarsTest, WithNothingStoredEveryCaptionedBarShowsAndTheRestStayHidden)
{
    openWindow();
    // The caption is cleared before connect(), after which the captioned bars show.
    frame->m_wndFlowBar.SetWindowText(""); // a system without a pump
    connect();
    for (CControlBar* bar : bars())
        EXPECT_EQ(bar->IsVisible() != FALSE, bar != &frame->m_wndFlowBar) << caption(bar).GetString();
    EXPECT_FALSE(frame->m_wndPreferencesBar.IsVisible());
}

TEST_P(BarsTest, ABarWithoutCaptionIsLeftOutOfTheMenuAndEachCommandFindsTheBarItsItemNamed)
{
    openWindow();
    frame->m_wndModeBar.SetWindowText("");
    connect();
    std::vector<CControlBar*> listed = bars();
    // With the second entry gone, the temperature bar moves from index 3 to index 2, and its
    // command from kFirstBarCommand + 3 to kFirstBarCommand + 2.
    listed.erase(listed.begin() + 1); // the mode bar

    const std::vector<MenuItem> items = barMenu(ID_BARS_NONE);
    ASSERT_EQ(items.size(), listed.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].text, caption(listed[i]));
        // Ids run without a gap over the listed bars, so an id stands for a place in the present
        // list and not for a fixed bar.
        EXPECT_EQ(items[i].id, CMainFrame::kFirstBarCommand + i);
        EXPECT_TRUE(items[i].checked);
    }

    // The third item lists the temperature bar, now that the mode bar is absent.
    frame->SendMessage(WM_COMMAND, items[2].id, 0);
    EXPECT_FALSE(frame->m_wndTempBar.IsVisible());
    EXPECT_TRUE(frame->m_wndDualTowerBar.IsVisible());
    // A hidden bar stays in the list without its check mark. Its id thus remains the same, and
    // sending it again brings the bar back.
    EXPECT_FALSE(barMenu(ID_BARS_NONE)[2].checked);
    frame->SendMessage(WM_COMMAND, items[2].id, 0);
    EXPECT_TRUE(frame->m_wndTempBar.IsVisible());
}

TEST_P(BarsTest, ARightClickOnABarOffersTheBarMenuWhoseItemHidesTheBarClicked)
{
    openWindow();
    connect();
    std::vector<CString> offered;
    UINT chosen = 0;
    // The hook takes the user's place at the popup: it records the item texts in order and returns
    // the command to choose. It holds `chosen` by reference, so each part below sets the value
    // before its click; 0 chooses nothing.
    AfxSetPopupMenuHook([&](CMenu& menu) -> UINT {
        for (UINT pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
            CString text;
            menu.GetMenuString(pos, text, MF_BYPOSITION);
            offered.push_back(text);
        }
        return chosen;
    });
    const auto rightClick = [&](CWnd& on) {
        // Without this, the texts of the first click would still be there when the second one is
        // expected to offer none.
        offered.clear();
        CRect place;
        on.GetWindowRect(&place);
        // WM_CONTEXTMENU carries a screen point, which is what GetWindowRect yields; two pixels in
        // from the corner lies inside the window clicked.
        on.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(on.m_hWnd),
                       MAKELPARAM(WORD(place.left + 2), WORD(place.top + 2)));
        // Whatever the click posted is delivered here, so the checks after it see the outcome.
        FrameworkClock::instance().deliverPosted();
    };

    // On the temperature panel, the bar's own control: the menu lists every bar; its fourth item is the
    // temperature bar.
    chosen = CMainFrame::kFirstBarCommand + 3;
    rightClick(*frame->m_wndTempBar.Panel());
    std::vector<CString> captions;
    for (CControlBar* bar : bars())
        captions.push_back(caption(bar));
    // The captions are gathered after the click. Hiding a bar does not clear its caption, so all
    // ten are still compared, in order.
    EXPECT_EQ(offered, captions);
    EXPECT_FALSE(frame->m_wndTempBar.IsVisible());
    // The flow bar is the next entry of bars(); that it still shows proves the offset of 3 hit the
    // right bar and not its neighbour.
    EXPECT_TRUE(frame->m_wndFlowBar.IsVisible());

    // Elsewhere in the frame there is no bar menu.
    chosen = 0;
    rightClick(*frame);
    EXPECT_TRUE(offered.empty());
    // The hook refers to locals of this case, so it has to be gone before they are.
    AfxSetPopupMenuHook({});
}

TEST_P(BarsTest, AMenuWithNothingToListShowsOnlyItsDisabledPlaceholder)
{
    openWindow();
    connect();
    // One id serves three times here: it selects the menu, it is the id of the single item, and it
    // names the string resource with the item's text.
    const std::vector<MenuItem> panels = barMenu(ID_PANELS_NONE);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0].id, static_cast<UINT>(ID_PANELS_NONE));
    EXPECT_EQ(panels[0].text, Resources::string(ID_PANELS_NONE));
    EXPECT_TRUE(panels[0].grayed);

    // The captions are cleared after connecting, which shows that the list follows the captions as
    // they are when the menu opens.
    for (CControlBar* bar : bars())
        bar->SetWindowText("");
    const std::vector<MenuItem> none = barMenu(ID_BARS_NONE);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].id, static_cast<UINT>(ID_BARS_NONE));
    EXPECT_TRUE(none[0].grayed);

    // A command past the listed bars does nothing.
    frame->SendMessage(WM_COMMAND, CMainFrame::kLastBarCommand, 0);
}

TEST_P(BarsTest, ThePreferencesPopupAndTheSystemMenuAreLeftAlone)
{
    openWindow();
    connect();
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, ID_APP_PREFERENCES, "Preferences");
    popup.AppendMenu(MF_STRING, ID_BARS_NONE, "Bars");
    // The bars' placeholder is present but comes second, after another command. A count that stays
    // at 2 means the popup was not filled with bars.
    frame->OnInitMenuPopup(&popup, 0, FALSE);
    EXPECT_EQ(popup.GetMenuItemCount(), 2u);

    CMenu system;
    system.CreatePopupMenu();
    system.AppendMenu(MF_STRING, ID_BARS_NONE, "Bars");
    // TRUE tells OnInitMenuPopup that this is the system menu. The placeholder must survive as the
    // only item even though it stands alone in the popup.
    frame->OnInitMenuPopup(&system, 0, TRUE);
    ASSERT_EQ(system.GetMenuItemCount(), 1u);
    EXPECT_EQ(system.GetMenuItemID(0), static_cast<UINT>(ID_BARS_NONE));
}

TEST_P(BarsTest, SequentialVialsToggleBackAndTheItemIsAlwaysEnabled)
{
    openWindow();
    // The first command takes the flag from 0 to 1 and the second takes it back to 0; the menu
    // item is checked after each.
    for (const int expected : {1, 0}) {
        frame->SendMessage(WM_COMMAND, ID_TOGGLE_SEQUENTIAL_VIALS, 0);
        EXPECT_EQ(frame->m_sequentialVials, expected);
        CMenu popup;
        popup.CreatePopupMenu();
        popup.AppendMenu(MF_STRING, ID_TOGGLE_SEQUENTIAL_VIALS, "Sequential Vials");
        // The command went to `frame`, but the popup message goes to `mainFrame`; the check mark
        // must still follow the flag kept in `frame`.
        mainFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(&popup), 0);
        const UINT state = popup.GetMenuState(ID_TOGGLE_SEQUENTIAL_VIALS, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_CHECKED) != 0, expected == 1);
        EXPECT_EQ(state & MF_GRAYED, 0u);
    }
}

TEST_P(BarsTest, InTheEditionThePreferencesBarAndItsButtonsAreAbsent)
{
    openWindow();
    connect();
    // Presence and visibility are separate states of the bar, so both are checked, along with the
    // tool bar buttons and the frame's own flag.
    EXPECT_FALSE(frame->m_wndPreferencesBar.IsPresent());
    EXPECT_FALSE(frame->m_wndPreferencesBar.IsVisible());
    EXPECT_TRUE(frame->m_wndToolBar.IsButtonHidden(ID_RUN_TABLE_PREFERENCES));
    EXPECT_TRUE(frame->m_wndToolBar.IsButtonHidden(ID_EDIT_SAMPLE_SET_INFO));
    EXPECT_EQ(frame->m_preferencesBarVisible, 0);
}

TEST_P(BarsTest, OutsideTheEditionThePreferencesBarIsListedAndKeepsItsOwnVisibility)
{
    // Set before openWindow() so that the frame is made under it. The setting is static and
    // outlives the case, hence the call at the end that puts it back.
    Environment::SetTolvane(false);
    openWindow();
    connect();
    EXPECT_TRUE(frame->m_wndPreferencesBar.IsPresent());
    EXPECT_FALSE(frame->m_wndToolBar.IsButtonHidden(ID_RUN_TABLE_PREFERENCES));
    // The flag is already 1 before any menu command. The first command shows the bar and leaves
    // the flag at 1; the second sets it to 0.
    EXPECT_EQ(frame->m_preferencesBarVisible, 1);
    const std::vector<MenuItem> items = barMenu(ID_BARS_NONE);
    // The item is searched by caption because bars() does not hold this bar and so gives no
    // position for it.
    const auto listed = std::find_if(items.begin(), items.end(), [&](const MenuItem& item) {
        return item.text == caption(&frame->m_wndPreferencesBar);
    });
    ASSERT_NE(listed, items.end());

    frame->SendMessage(WM_COMMAND, listed->id, 0); // shown by the menu: the frame hears of it
    EXPECT_TRUE(frame->m_wndPreferencesBar.IsVisible());
    EXPECT_EQ(frame->m_preferencesBarVisible, 1);
    frame->SendMessage(WM_COMMAND, listed->id, 0);
    EXPECT_EQ(frame->m_preferencesBarVisible, 0);
    Environment::SetTolvane(true);
}

TEST_P(BarsTest, TheAcquisitionBarShowsTheReportedTextsAndKeepsThoseLeftEmpty)
{
    openWindow();
    CExpressDlgBar& bar = frame->m_wndExpressBar;
    auto text = [&bar](UINT id) { return bar.GetDlgItem(id)->GetWindowTextValue(); };
    // isVisibleTo asks whether the control would show if the bar did, so the answer does not
    // depend on the bar itself being on screen.
    auto shown = [&bar](UINT id) { return bar.GetDlgItem(id)->GetWidget()->isVisibleTo(bar.GetWidget()); };
    EXPECT_EQ(text(IDC_ACQ_STATUS_TEXT), "") << "nothing is claimed before the system reports";

    SystemStatus previous;
    SystemStatus status;
    status.runState = SystemStatus::kInjecting;
    status.statusText = "Injecting";
    status.methodName = "Isocratic";
    status.text1 = "Line 1";
    status.text2 = "Vial 3";
    status.count = 2;
    status.value = 1.5;
    status.valueA = 0.25;
    bar.UpdateFromInstrumentStatus(&status, nullptr, FALSE);
    EXPECT_EQ(text(IDC_ACQ_STATUS_TEXT), "") << "without a previous status nothing changes";

    // The same status now takes effect because a previous one is given, here a default one. Later
    // calls pass the status of the call before, as in a running series.
    bar.UpdateFromInstrumentStatus(&status, &previous, FALSE);
    EXPECT_EQ(text(IDC_ACQ_STATUS_TEXT), "Injecting");
    EXPECT_EQ(text(IDC_ACQ_METHOD), "Isocratic");
    EXPECT_EQ(text(IDC_ACQ_TEXT1), "Line 1");
    EXPECT_EQ(text(IDC_ACQ_TEXT2), "Vial 3");
    EXPECT_EQ(text(IDC_ACQ_COUNT), "2");
    EXPECT_EQ(text(IDC_ACQ_VALUE), "1.50");
    EXPECT_EQ(text(IDC_ACQ_VALUE_A), "A - 0.25");
    EXPECT_TRUE(shown(IDC_ACQ_VALUE_A));
    EXPECT_FALSE(shown(IDC_ACQ_VALUE_B)) << "a value below 0 is not reported";

    // Only the state and the method name are set. The method text is emptied although a name is
    // given, so the run state decides it, while the status text and the value stay because nothing
    // new was reported for them.
    SystemStatus idle;
    idle.runState = SystemStatus::kIdle;
    idle.methodName = "Isocratic";
    bar.UpdateFromInstrumentStatus(&idle, &status, FALSE);
    EXPECT_EQ(text(IDC_ACQ_STATUS_TEXT), "Injecting") << "an empty status text keeps the last one";
    EXPECT_EQ(text(IDC_ACQ_VALUE), "1.50") << "an unset value keeps the last one";
    EXPECT_EQ(text(IDC_ACQ_METHOD), "") << "no method while idle";
    EXPECT_EQ(text(IDC_ACQ_COUNT), "");
    EXPECT_FALSE(shown(IDC_ACQ_VALUE_A));

    SystemStatus baseline = status;
    baseline.runState = SystemStatus::kBaseline;
    bar.UpdateFromInstrumentStatus(&baseline, &idle, FALSE);
    for (const UINT id : {IDC_ACQ_TEXT1, IDC_ACQ_TEXT2, IDC_ACQ_TEXT3, IDC_ACQ_COUNT})
        EXPECT_EQ(text(id), "") << id;
    EXPECT_EQ(text(IDC_ACQ_METHOD), "Isocratic");
}

INSTANTIATE_TEST_SUITE_P(Backends, BarsTest, ::testing::Values(testdb::Backend::SQLite), BackendName);

} // namespace
} // namespace windowtest
