// The method-set option dialog: the name is asked only for the named method set, a missing name keeps the
// dialog open, and OK stores the choice.
#include "ReviewTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/MethSet.h>
#include <resources/Resources.h>
#include <resources/reviewdoc_ids.h>

namespace reviewtest {
namespace {

// Plays the user in the modal dialog that ID_METHOD_SET_OPTIONS opens. Each test sets the
// document's mode, name and process-on-select fields, installs a modal hook, sends the command and
// reads the same fields back once OnCmdMsg has returned. The hook has to be in place before the
// command is sent, because the whole conversation with the dialog takes place inside that call.
// What the hook observes is kept in locals or in the fixture and checked afterwards.
class MethodSetOptionTest : public ReviewTest
{
protected:
    void TearDown() override
    {
        // Most hooks here capture locals of the test body by reference, and those are gone by now,
        // so the hook is dropped before the base class tears down.
        AfxSetModalHook({});
        ReviewTest::TearDown();
    }
    static void Click(CWnd& dialog, int id)
    {
        // Moving the check mark does not tell the dialog anything, so the click notification
        // follows by hand.
        dialog.CheckRadioButton(IDC_METHSET_FROM_DATA, IDC_METHSET_KEEP, id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    std::vector<CString> boxes;
};

TEST_P(MethodSetOptionTest, NamedModeWithoutMethodSetsAsksForAnotherChoice)
{
    doc->m_nMethSetMode = 1;
    doc->m_methSetName = CString();
    doc->m_bProcessOnSelect = 1;
    bool comboWasEnabled = false, comboDisabledAfter = false, focusOnKeep = false;
    AfxSetModalHook([&](CWnd& modal) {
        // The refused OK below opens a message box, which enters this same hook a second time,
        // nested in the first. It must be recognised before the unchecked cast to CDialog.
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            boxes.push_back(box->GetCaption() + "|" + box->GetText());
            box->Answer(IDOK);
            return;
        }
        auto& dialog = static_cast<CDialog&>(modal);
        comboWasEnabled = dialog.GetDlgItem(IDC_METHSET_NAME)->IsWindowEnabled() != FALSE;
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); // refused: no name
        focusOnKeep = CWnd::GetFocus() == dialog.GetDlgItem(IDC_METHSET_KEEP);
        Click(dialog, IDC_METHSET_FROM_DATA);
        comboDisabledAfter = dialog.GetDlgItem(IDC_METHSET_NAME)->IsWindowEnabled() == FALSE &&
                             dynamic_cast<CComboBox*>(dialog.GetDlgItem(IDC_METHSET_NAME))->GetCurSel() < 0;
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    doc->OnCmdMsg(ID_METHOD_SET_OPTIONS, CN_COMMAND, nullptr, nullptr);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::string(IDS_METHSET_NONE_STORED_TITLE) + "|" +
                            Resources::string(IDS_METHSET_NONE_STORED));
    EXPECT_TRUE(comboWasEnabled);
    EXPECT_TRUE(focusOnKeep);
    EXPECT_TRUE(comboDisabledAfter);
    EXPECT_EQ(doc->m_nMethSetMode, 0);
    EXPECT_TRUE(doc->m_methSetName.IsEmpty());
    EXPECT_EQ(doc->m_bProcessOnSelect, 1);
}

TEST_P(MethodSetOptionTest, EachChoiceComesBackAsItWasStored)
{
    AfxSetModalHook([](CWnd& modal) {
        static_cast<CDialog&>(modal).SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // Mode 1 is left out: with no method set stored its OK is refused, as the test above shows.
    for (int mode : {0, 2}) {
        doc->m_nMethSetMode = mode;
        doc->m_bProcessOnSelect = 0;
        doc->OnCmdMsg(ID_METHOD_SET_OPTIONS, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(doc->m_nMethSetMode, mode);
        EXPECT_EQ(doc->m_bProcessOnSelect, 0);
    }
}

TEST_P(MethodSetOptionTest, TheNameIsKeptOnlyForTheNamedChoiceAndAStrayModeOpensOnIt)
{
    MethSet stored;
    stored.SetName("Assay");
    ASSERT_EQ(stored.Store("admin"), 0);
    struct Case
    {
        int storedMode;
        int click; // 0: OK as the dialog opens
        int mode;
        const char* name;
    };
    // A stored mode of 7 opens on the named choice, and a plain OK then writes 1; choosing another
    // option empties the name although "Assay" was stored.
    const Case cases[] = {
        {1, IDC_METHSET_FROM_DATA, 0, ""},
        {1, IDC_METHSET_KEEP, 2, ""},
        {1, 0, 1, "Assay"},
        {7, 0, 1, "Assay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedMode * 100000 + c.click);
        doc->m_nMethSetMode = c.storedMode;
        doc->m_methSetName = "Assay";
        bool namedChecked = false;
        CString comboText;
        AfxSetModalHook([&](CWnd& modal) {
            auto& dialog = static_cast<CDialog&>(modal);
            namedChecked = dialog.IsDlgButtonChecked(IDC_METHSET_NAMED) != 0;
            // Read before the click, since leaving the named choice clears the combo box.
            dialog.GetDlgItem(IDC_METHSET_NAME)->GetWindowText(comboText);
            if (c.click != 0)
                Click(dialog, c.click);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        doc->OnCmdMsg(ID_METHOD_SET_OPTIONS, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(namedChecked) << "the named choice, also for a mode out of range";
        EXPECT_EQ(comboText, CString("Assay"));
        EXPECT_EQ(doc->m_nMethSetMode, c.mode);
        EXPECT_EQ(doc->m_methSetName, CString(c.name));
    }
}

KW_MODEL_BACKENDS(MethodSetOptionTest);

} // namespace
} // namespace reviewtest
