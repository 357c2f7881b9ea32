// Menu pruning by project options and edition, and the main frame's menu titles.
#include "AppTestSupport.h"

#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMenu.h>
#include <resources/app_ids.h>

namespace {

class MenuPruningTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app->CreateTemplates();
    }
    static bool has(CDocTemplate* pTemplate, UINT command)
    {
        return pTemplate->GetSharedMenu()->GetMenuState(command, MF_BYCOMMAND) != static_cast<UINT>(-1);
    }
    static int separators(CMenu* popup)
    {
        int count = 0;
        for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
            count += popup->GetMenuItemID(static_cast<int>(i)) == 0 &&
                     popup->GetSubMenu(static_cast<int>(i)) == nullptr;
        }
        return count;
    }
};

// The commands of list A (the spectral and mass-spectral items), and commands the list must leave.
constexpr UINT kListA[] = {22621, 22627, 22635, 22636, 22733, 22902, 22894, 22882, 22943, 22639,
                           22640, 22655, 22656, 22657, 22658, 22562, 22613, 22614, 23302};
constexpr UINT kKept[] = {22665, 22563, 22584, 22615, 22583, 22724, 22659, 22660,
                          22568, 22744, 22650, 57607, 57605, 57665, 21744, 22853};

TEST_F(MenuPruningTest, AProjectWithoutOptionsOneAndFiveLosesTheSpectralItemsOnly)
{
    app->PruneMenus([](int option) { return option != 1 && option != 5; });
    CDocTemplate* review = app->m_pReviewTemplate;
    for (UINT command : kListA) {
        EXPECT_FALSE(has(review, command)) << command;
    }
    for (UINT command : kKept) {
        EXPECT_TRUE(has(review, command)) << command;
    }
    // The positions the list names were the separators of the emptied groups: none is left dangling.
    for (UINT i = 0; i < review->GetSharedMenu()->GetMenuItemCount(); ++i) {
        CMenu* popup = review->GetSharedMenu()->GetSubMenu(static_cast<int>(i));
        ASSERT_NE(popup, nullptr);
        const int last = static_cast<int>(popup->GetMenuItemCount()) - 1;
        EXPECT_NE(popup->GetMenuItemID(last), 0u) << "popup " << i << " ends with a separator";
    }
    // The review-side windows lose their 3D item but keep the way back to review.
    EXPECT_FALSE(has(app->m_pResultsTemplate, 22562));
    EXPECT_TRUE(has(app->m_pResultsTemplate, 22665));
}

TEST_F(MenuPruningTest, AProjectWithEveryOptionKeepsTheReviewItemsButTheEditionsOwnCutsAndSkipsMissingOnes)
{
    app->PruneMenus([](int) { return true; });
    // The edition drops the Spectra popup (with its marker and extraction items) and the spectrum plot
    // whatever the options.
    constexpr UINT kEditionCuts[] = {22613, 22614, 22627, 22636, 22894};
    for (UINT command : kListA) {
        const bool cut =
            std::find(std::begin(kEditionCuts), std::end(kEditionCuts), command) != std::end(kEditionCuts);
        EXPECT_EQ(has(app->m_pReviewTemplate, command), !cut) << command;
    }
    // Under the edition the project item is retitled in every mode's menu.
    CString title;
    app->m_pProjectTemplate->GetSharedMenu()->GetMenuString(ID_BROWSE_PROJECT, title, MF_BYCOMMAND);
    EXPECT_EQ(title, "&Browse Project");
}

TEST_F(MenuPruningTest, RedundantSeparatorsGoAtTheEndsAndBetweenNeighbours)
{
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 1, "a");
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_SEPARATOR);
    popup.AppendMenu(MF_STRING, 2, "b");
    popup.AppendMenu(MF_SEPARATOR);
    TolvaneApp::RemoveRedundantSeparators(&popup);
    ASSERT_EQ(popup.GetMenuItemCount(), 3u);
    EXPECT_EQ(popup.GetMenuItemID(0), 1u);
    EXPECT_EQ(separators(&popup), 1);
    EXPECT_EQ(popup.GetMenuItemID(2), 2u);
}

TEST_F(MenuPruningTest, WithoutOptionThreeTheReviewFileMenuLosesNameDistributionAndItsSeparatorOnly)
{
    CMenu* file = app->m_pReviewTemplate->GetSharedMenu()->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    const UINT before = file->GetMenuItemCount();
    app->PruneMenus([](int option) { return option != 3; });
    EXPECT_FALSE(has(app->m_pReviewTemplate, 22711));
    EXPECT_EQ(file->GetMenuItemCount(), before - 2);
    for (UINT command : {22991u, 22617u, 22624u, 22618u, 22623u, 22992u, 22620u})
        EXPECT_TRUE(has(app->m_pReviewTemplate, command)) << command;
    for (UINT i = 1; i < file->GetMenuItemCount(); ++i)
        EXPECT_FALSE(file->GetMenuItemID(int(i)) == 0 && file->GetMenuItemID(int(i) - 1) == 0)
            << "two separators meet at " << i;
}

TEST_F(MenuPruningTest, TheMainFrameDropsTheToolsTitleAndRetitlesAdministerUnderTheEdition)
{
    LogOn();
    CreateShell();
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    bool tools = false;
    bool configure = false;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        const CString text = menu->GetMenuString(i, MF_BYPOSITION);
        tools |= text == "&Tools";
        configure |= text == "&Configure";
        EXPECT_NE(text, "&Administer");
    }
    EXPECT_FALSE(tools);
    EXPECT_TRUE(configure);
}

} // namespace
