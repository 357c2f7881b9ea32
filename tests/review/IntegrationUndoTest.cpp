// Undo and redo put a whole result family back, whichever member's entry is current, with menu texts
// naming the action.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/CCmdUI.h>
#include <resources/Resources.h>
#include <resources/reviewdoc_ids.h>

namespace reviewtest {
namespace {

// A menu item as the update handlers see it: whether it is enabled and its text.
class MenuItemUI : public CTestCmdUI
{
public:
    void SetText(const char* text) override { m_text = text; }
    CString m_text;
};

class IntegrationUndoTest : public ReviewTest
{
protected:
    // Routes an update notification through the document, as a menu about to open would, and
    // returns the text its handler set. The text stays empty if no handler sets one; the enabled
    // state is copied out only when a pointer is given.
    CString MenuText(bool undo, bool* enabled = nullptr)
    {
        MenuItemUI ui;
        ui.m_nID = undo ? ID_REVIEW_UNDO : ID_REVIEW_REDO;
        doc->OnCmdMsg(ui.m_nID, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        if (enabled != nullptr)
            *enabled = ui.m_bEnabled != FALSE;
        return ui.m_text;
    }
    // Takes the first peak's area from each entry in order, so a whole family compares in one
    // check. at(0) throws for a result without peaks instead of reading past the end.
    static std::vector<double> FirstAreas(const std::vector<RvData*>& entries)
    {
        std::vector<double> out;
        for (const RvData* e : entries)
            out.push_back(e->m_pResult->peaks.at(0).area);
        return out;
    }
};

TEST_P(IntegrationUndoTest, UndoFromASubResultRestoresTheWholeFamilyAndRedoAgain)
{
    std::vector<RvData*> e = Announce(StoreFamily());
    const std::vector<double> before = FirstAreas(e);
    doc->m_pCurrentEntry = e[1];
    bool enabled = true;
    MenuText(true, &enabled);
    EXPECT_FALSE(enabled);

    // The state is pushed through a sub-result, yet the loop below changes every member, so the
    // undo passes only if the push saved the whole family. Kind 1 goes with the Integrate texts,
    // kind 4 further down with manual integration.
    ASSERT_TRUE(doc->PushUndoState(e[1], 1));
    for (RvData* entry : e) {
        entry->m_pResult->peaks.at(0).area = -1.0;
        entry->m_nIntegrated = 1;
    }
    EXPECT_EQ(MenuText(true, &enabled), Resources::string(IDS_UNDO_INTEGRATE));
    EXPECT_TRUE(enabled);

    doc->OnUndo();
    EXPECT_EQ(FirstAreas(e), before);
    for (RvData* entry : e)
        EXPECT_EQ(entry->m_nIntegrated, 0);
    EXPECT_EQ(e[1]->m_nSelPeak, 0);
    EXPECT_EQ(MenuText(false, &enabled), Resources::string(IDS_REDO_INTEGRATE));
    EXPECT_TRUE(enabled);
    MenuText(true, &enabled);
    EXPECT_FALSE(enabled);

    doc->OnRedo();
    EXPECT_EQ(FirstAreas(e), std::vector<double>(4, -1.0));
    EXPECT_EQ(e[3]->m_nIntegrated, 1);
    EXPECT_EQ(MenuText(true), Resources::string(IDS_UNDO_INTEGRATE));

    // Undoing again puts one state on Redo, which gives the next push something to empty.
    doc->OnUndo();
    ASSERT_EQ(doc->m_redo.GetSize(), 1);
    ASSERT_TRUE(doc->PushUndoState(e[0], 4)); // a new action empties Redo
    EXPECT_EQ(doc->m_redo.GetSize(), 0);
    EXPECT_EQ(MenuText(true), Resources::string(IDS_UNDO_MANUAL_INTEGRATION));
}

TEST_P(IntegrationUndoTest, NothingHappensWithoutAResultOrWhileBusy)
{
    std::vector<RvData*> e = Announce(StoreFamily());
    ASSERT_TRUE(doc->PushUndoState(e[0], 1));
    e[0]->m_pResult->peaks.at(0).area = -1.0;
    doc->m_pCurrentEntry = nullptr;
    // Without a current entry the undo must leave its state on the stack for later, not use it up.
    doc->OnUndo();
    EXPECT_EQ(doc->m_undo.GetSize(), 1);

    doc->m_pCurrentEntry = e[0];
    doc->m_bBusy = 1;
    bool enabled = true;
    MenuText(true, &enabled);
    EXPECT_FALSE(enabled);
    // While the document is busy the command still counts as handled, but the saved state and the
    // changed area stay as they are.
    EXPECT_TRUE(doc->OnCmdMsg(ID_REVIEW_UNDO, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc->m_undo.GetSize(), 1);
    EXPECT_EQ(e[0]->m_pResult->peaks.at(0).area, -1.0);

    doc->m_bBusy = 0;
    EXPECT_TRUE(doc->OnCmdMsg(ID_REVIEW_UNDO, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc->m_undo.GetSize(), 0);
    EXPECT_EQ(e[0]->m_pResult->peaks.at(0).area, 100.0);
}

TEST_P(IntegrationUndoTest, PopOutsideTheEntriesOrFromAnEmptyStackChangesNothing)
{
    std::vector<RvData*> e = Announce(StoreFamily());
    EXPECT_EQ(doc->m_undo.Pop(0, doc->m_entries), nullptr);
    doc->m_undo.Push(e[0], 2, 0);
    // The family fills indexes 0 to 3, so 4 is just past the end. A refused pop must not consume
    // the state, which is why the top kind is still 2 afterwards; 0 is the kind of an empty stack.
    EXPECT_EQ(doc->m_undo.Pop(4, doc->m_entries), nullptr);
    EXPECT_EQ(doc->m_undo.Pop(-1, doc->m_entries), nullptr);
    EXPECT_EQ(doc->m_undo.GetTopKind(), 2);
    doc->m_undo.DropTop();
    EXPECT_EQ(doc->m_undo.GetTopKind(), 0);
    doc->m_undo.Push(nullptr, 1, 0);
    EXPECT_EQ(doc->m_undo.GetSize(), 0);
}

KW_MODEL_BACKENDS(IntegrationUndoTest);

} // namespace
} // namespace reviewtest
