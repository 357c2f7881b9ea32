// The navigation bar: links, highlights, group memory, refusals without a system, font fitting, and the
// frame's whole height however tall the window.
#include "AppTestSupport.h"

#include <app/MFolderBar.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/MessageQueue.h>
#include <resources/app_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

// Checks the navigation bar of a logged-on shell: its table of links, what lights up after a
// selection, which links are refused, and how bar and fonts are sized. SelectLink picks a link
// directly, while TestCursor and Click start from a point, as the mouse does. The flag given to
// AddRunSamplesDocument decides whether the run links are accepted. The helpers work through the
// bar pointer, which one test turns to a bar of its own.
class NavigationBarTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        LogOn();
        CreateShell();
        // Can be taken only now, since the bar belongs to the frame that CreateShell makes.
        bar = &frame->GetNavigationBar();
    }

    // Includes the hide-bars link 11, whose tick one of the tests reads from this list.
    std::vector<int> highlightedIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < bar->GetLinks().GetSize(); ++i) {
            if (bar->GetLinks()[i]->highlighted) {
                ids.push_back(bar->GetLinks()[i]->id);
            }
        }
        return ids;
    }
    CPoint centreOf(int linkId) const
    {
        for (int i = 0; i < bar->GetLinks().GetSize(); ++i) {
            if (bar->GetLinks()[i]->id == linkId) {
                return bar->GetLinks()[i]->clickRect.CenterPoint();
            }
        }
        // An unknown id yields a point outside the client area, so it should fail the hit test in
        // click instead of landing on another link.
        return CPoint(-100, -100);
    }
    // Returns nothing because ASSERT_TRUE can be used only in a void function.
    void click(int linkId)
    {
        bool allowed = false;
        ASSERT_TRUE(bar->TestCursor(centreOf(linkId), allowed));
        bar->Click(centreOf(linkId));
        Deliver();
    }

    MFolderBar* bar = nullptr;
};

TEST_F(NavigationBarTest, TenLinksRemainWithTheirCommandsKindsAndGroups)
{
    // The group is the header's position in the list, not its id, and -1 means no group. Links 5
    // and 6 have group 0, where link 1 stands; links 7, 8 and 9 have group 5, where link 4 stands.
    // Inserting a link further up therefore shifts these numbers.
    const struct
    {
        int id, command, kind, group;
    } expected[] = {{1, 22944, 0, -1}, {5, 22944, 1, 0},  {6, 22945, 1, 0}, {2, 21744, 0, -1},
                    {3, 22868, 0, -1}, {4, 21105, 0, -1}, {7, 21105, 1, 5}, {8, 21103, 1, 5},
                    {9, 21104, 1, 5},  {11, 22889, 2, -1}};
    ASSERT_EQ(bar->GetLinks().GetSize(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const FolderLink& link = *bar->GetLinks()[i];
        EXPECT_EQ(link.id, expected[i].id);
        EXPECT_EQ(link.command, expected[i].command);
        EXPECT_EQ(link.kind, expected[i].kind);
        EXPECT_EQ(link.group, expected[i].group);
        EXPECT_FALSE(link.label.IsEmpty());
    }
    EXPECT_EQ(bar->GetLinks().FindByCommand(21741), nullptr);
    // Links 4 and 7 both carry 21105; the search returns the earlier one, the header.
    EXPECT_EQ(bar->GetLinks().FindByCommand(21105)->id, 4);
}

TEST_F(NavigationBarTest, TheFieldsShowTheProjectAndTheUser)
{
    // The fields are read after an idle pass, and noting activity first makes sure that one is
    // pending.
    kw::ui::MessageQueue::instance().noteActivity();
    kw::ui::MessageQueue::instance().runIdleIfPending();
    CString project;
    CString user;
    bar->GetDlgItemText(IDC_NAV_PROJECT, project);
    bar->GetDlgItemText(IDC_NAV_USER, user);
    EXPECT_EQ(project, "DEMO");
    EXPECT_EQ(user, "chem");
}

TEST_F(NavigationBarTest, SelectingALinkHighlightsItAndItsGroupHeader)
{
    AddRunSamplesDocument(true);
    FolderLinks& links = bar->GetLinks();
    ASSERT_EQ(bar->SelectLink(links.FindByCommand(22945)), 1);
    // Command 22945 belongs to link 6, whose group 0 leads to link 1, so the header lights up with
    // it.
    EXPECT_EQ(highlightedIds(), (std::vector<int>{1, 6}));
    EXPECT_EQ(bar->GetCurrentCommand(), 22945);
    // The method-set header and its first sub-link share the command: both light up.
    ASSERT_EQ(bar->SelectLink(links.FindByCommand(21105)), 1);
    EXPECT_EQ(highlightedIds(), (std::vector<int>{4, 7}));
    EXPECT_EQ(bar->GetPreviousLink().command, 22945);
}

TEST_F(NavigationBarTest, TheHideBarsLinkIsTickedExactlyWhileTheBarsAreHidden)
{
    AddRunSamplesDocument(true);
    EXPECT_TRUE(highlightedIds().empty()) << "the bars show from the start";
    FolderLinks& links = bar->GetLinks();
    // Zero means hidden and 1 means shown. The link is selected after each change of the flag, and
    // both selections return 1 although the second one removes the tick.
    TolvaneApp::GetApp()->m_instrumentBarFlag = 0;
    ASSERT_EQ(bar->SelectLink(links.FindByCommand(22889)), 1);
    EXPECT_EQ(highlightedIds(), (std::vector<int>{11}));
    TolvaneApp::GetApp()->m_instrumentBarFlag = 1;
    ASSERT_EQ(bar->SelectLink(links.FindByCommand(22889)), 1);
    EXPECT_TRUE(highlightedIds().empty());
}

TEST_F(NavigationBarTest, WithoutASystemTheRunLinksAreRefused)
{
    AddRunSamplesDocument(false);
    for (int command : {22944, 22945, 22889}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(bar->SelectLink(bar->GetLinks().FindByCommand(command)), 0);
        // Begins as true so that the refusal has to be written. TestCursor itself still returns
        // true, because the point does lie on a link; only the out parameter reports the refusal.
        bool allowed = true;
        EXPECT_TRUE(
            bar->TestCursor(bar->GetLinks().FindByCommand(command)->clickRect.CenterPoint(), allowed));
        EXPECT_FALSE(allowed);
    }
    // A refused click sends nothing: the project link stays as it was.
    bar->Click(centreOf(1));
    // Zero is the value before anything has been selected, so none of the refused attempts left a
    // trace.
    EXPECT_EQ(bar->GetCurrentCommand(), 0);
}

// A frame that only records the commands its navigation bar sends.
class RecordingFrame : public CFrameWnd
{
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam is the command id; the high word holds a notification code, which
        // is dropped.
        commands.push_back(static_cast<UINT>(LOWORD(wParam)));
        return TRUE;
    }
};

TEST_F(NavigationBarTest, AGroupHeaderSendsTheSubLinkChosenLast)
{
    AddRunSamplesDocument(true);
    auto* recorder = new RecordingFrame;
    ASSERT_TRUE(recorder->Create(nullptr, "Navigation"));
    const CWnd::Guard recorderGuard(recorder);
    MFolderBar own;
    ASSERT_TRUE(own.Create(recorder, IDD_NAVIGATION_BAR, CBRS_ALIGN_LEFT, 0xE805));
    // Makes the fixture's helpers act on the local bar, a pointer that is good only until this
    // test ends.
    bar = &own;
    click(6);
    EXPECT_EQ(bar->GetCurrentLink().id, 6);
    // Leaves the group in between, so the last click must rely on what the group remembers and not
    // on the current link.
    click(2);
    EXPECT_EQ(bar->GetCurrentCommand(), 21744);
    click(1);
    // The header sends the remembered sub-link's command; the bar's command is the header's.
    EXPECT_EQ(recorder->commands, (std::vector<UINT>{22945, 21744, 22945}));
    EXPECT_EQ(bar->GetCurrentLink().id, 6);
    EXPECT_EQ(bar->GetCurrentCommand(), 22944);
    EXPECT_EQ(highlightedIds(), (std::vector<int>{1, 6}));
    recorder->DestroyWindow();
}

TEST_F(NavigationBarTest, TheBarRunsTheFramesWholeHeightAsTheWindowGrows)
{
    std::vector<int> heights;
    for (int frameHeight : {700, 1100}) {
        frame->MoveWindow(0, 0, 900, frameHeight, TRUE);
        frame->RecalcLayout();
        CRect rect;
        bar->GetWindowRect(&rect);
        heights.push_back(rect.Height());
    }
    // Comparing the difference, 1100 - 700 = 400, cancels the caption and other fixed parts of the
    // frame, whose heights need not be known.
    EXPECT_EQ(heights[1] - heights[0], 400) << "the bar grows with the window, leaving no gap below it";
}

TEST_F(NavigationBarTest, FontsFitTheLabelsAndALabelTooLongForEveryHeightLeavesItsKindUnfitted)
{
    EXPECT_LT(bar->GetHeaderFontHeight(), 0);
    EXPECT_LT(bar->GetSubLinkFontHeight(), 0);
    // Index 1 is link 5, a sub-link. With 200 wide letters no height fits, so the sub-link font
    // height becomes 0, while the headers, fitted separately, keep their negative height.
    bar->GetLinks()[1]->label = CString('W', 200);
    bar->FitFonts();
    EXPECT_EQ(bar->GetSubLinkFontHeight(), 0);
    EXPECT_LT(bar->GetHeaderFontHeight(), 0);
}

} // namespace
