// The method editor window: its links switch the panes and the title, the first switch marks the methods
// of the set shown, a close request closes the whole editor only from the instrument pane, and other
// programs drive it through its automation members.
#include "AppTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidget>
#include <algorithm>
#include <base/data/SqlCursor.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CToolBar.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/ModalHook.h>
#include <methods/InstSplitView.h>
#include <methods/InstrumentEditorAutomation.h>
#include <methods/InstrumentEditorDoc.h>
#include <methods/InstrumentEditorHints.h>
#include <methods/MethodListView.h>
#include <methods/ProcSplitView.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/methods_ids.h>
#include <resources/procmeth_ids.h>
#include <tests/framework-automation/PeerProcess.h>

namespace {

// Exercises the method editor as a person or another program would: commands go to the main frame
// or the editor's frame, clicks go to the lists, and the results are read back from pane ids,
// titles, list rows and lock records. The fixture stores one instrument method, one processing
// method and one set joining them, so the counts in the tests follow from that data. Message boxes
// are answered by a modal hook that a test installs itself. The small view declared first is
// attached to the editor document to record the update hints it sends out.
class MethodEditorHintCounter final : public CView
{
public:
    void OnDraw(CDC*) override {}
    // Keeps only the hint code, in order of arrival; the sender and the object passed along are
    // dropped.
    void OnUpdate(CView*, uint32_t hint, CObject*) override { seen.push_back(hint); }
    // Counts repeats too, so an expected count of 1 fails both when a hint is missing and when it
    // is sent twice.
    int Count(uint32_t hint) const { return int(std::count(seen.begin(), seen.end(), hint)); }
    std::vector<uint32_t> seen;
};

// Clicks an item of a method list where a person would.
void clickMethodListItem(MethodListView& list, int index)
{
    // A failed ASSERT leaves only this helper. The calling test runs on, and its own expectations
    // have to show that the click did not happen.
    CRect rect;
    ASSERT_TRUE(list.GetListCtrl().GetItemRect(index, &rect, LVIR_BOUNDS));
    auto* view = static_cast<QTreeWidget*>(list.GetListCtrl().GetWidget());
    // The item rectangle is in viewport coordinates, and so is this point: halfway across the item
    // and 20 pixels below its top edge.
    const QPoint at(rect.CenterPoint().x, rect.top + 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The last button argument is the state after the event, so a release of the only pressed
    // button carries NoButton where the press carried LeftButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the list has handled both press and release when the
    // helper returns.
    QApplication::sendEvent(view->viewport(), &press);
    QApplication::sendEvent(view->viewport(), &release);
}

// How many pixels of an item's image place differ from the list's background.
int methodListImagePixels(MethodListView& list, int index)
{
    // EXPECT is used because a function that returns a value cannot contain ASSERT, which expands
    // to a plain return.
    CRect rect;
    EXPECT_TRUE(list.GetListCtrl().GetItemRect(index, &rect, LVIR_BOUNDS));
    auto* view = static_cast<QTreeWidget*>(list.GetListCtrl().GetWidget());
    const QImage shown = view->viewport()->grab().toImage();
    // The background sample is taken 4 pixels from the left edge, outside the scanned band, which
    // begins at 12. If the two overlapped, a pixel of the image could be taken for the background
    // and the count would be meaningless.
    const QColor background = shown.pixelColor(rect.left + 4, rect.top + 25);
    int differing = 0;
    for (int y = rect.top + 2; y < rect.top + 50; ++y) {
        for (int x = rect.left + 12; x < rect.right - 12; ++x)
            differing += shown.pixelColor(x, y) != background ? 1 : 0;
    }
    return differing;
}

// Reads column 0 in list order, so an index into the result is also the item index in the list.
std::vector<CString> methodListTexts(MethodListView& list)
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetListCtrl().GetItemCount(); ++i)
        texts.push_back(list.GetListCtrl().GetItemText(i, 0));
    return texts;
}

// Each test starts with IM, P1 and MS stored by chem and the editor already shown, but with no
// method opened. Tests open what they need with OpenMethod, and the lock counts start from there.
class MethodEditorWindowTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A fatal failure inside StartWithReview would leave only that function; the wrapper makes
        // SetUp stop as well, before it stores methods or uses the frame.
        ASSERT_NO_FATAL_FAILURE(StartWithReview());
        InstMeth instrument;
        instrument.SetName("IM");
        instrument.setups.emplace_back(21); // a PDA detector
        ASSERT_EQ(instrument.Store("chem"), 0);
        ProcMeth processing;
        processing.SetName("P1");
        ASSERT_EQ(processing.Store("chem"), 0);
        MethSet set;
        set.SetName("MS");
        set.instMethName = "IM";
        // Both lines name the same processing method. Opening the set therefore marks three
        // methods, MS, IM and P1, and not four.
        set.lines = {{CString("ch1"), CString("P1")}, {CString("ch2"), CString("P1")}};
        ASSERT_EQ(set.Store("chem"), 0);
        ASSERT_TRUE(frame->ShowInstrumentEditor());
        editor = app->GetInstrumentEditorDocument();
        ASSERT_NE(editor, nullptr);
        editorFrame = CWnd::Guard(editor->GetFirstFrame());
        ASSERT_TRUE(editorFrame);
    }

    // Counts the edit marks held by chem alone; marks of other users, such as bert's in a later
    // test, are left out. COUNT(*) yields a row even when nothing matches, so the fetch succeeds
    // and the result is 0.
    static int marks()
    {
        SqlCursor cursor;
        EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM METHODLOCK WHERE USR = 'chem'")), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Value(0).toInt();
    }

    // Whether the editor's frame enables a command now.
    bool enabled(UINT id) const
    {
        // Sends the update query rather than the command itself, so asking whether Save is enabled
        // stores nothing.
        CTestCmdUI ui;
        ui.m_nID = id;
        editorFrame.get()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.m_bEnabled != FALSE;
    }

    CString title() const
    {
        CString text;
        editorFrame.get()->GetWindowText(text);
        return text;
    }

    // A plain pointer that does not keep the document alive. Once the editor has been closed, ask
    // the application for its document instead of using this.
    InstrumentEditorDoc* editor = nullptr;
    // Tests as false once the frame is destroyed, which is how the close test tells a closed
    // editor from one that ignored the request.
    CWnd::Guard editorFrame;
};

TEST_F(MethodEditorWindowTest, TheLinksSwitchPanesAndTitlesAfterTheFirstSwitchMarkedTheSet)
{
    EXPECT_EQ(editorFrame.get()->GetStyle() & WS_SYSMENU, 0u) << "no window menu of its own";
    EXPECT_EQ(editor->GetDefaultProcessingType(), 1) << "no instrument method yet";
    // Opening the set is enough to mark its methods: the count is read before any link is used,
    // and again after all three switches to show that switching neither adds nor drops a mark.
    editor->OpenMethod(Method::kMethodSet, "MS", 1);
    EXPECT_EQ(marks(), 3) << "MS, IM and P1";
    EXPECT_EQ(editor->GetDefaultProcessingType(), 7) << "the set's instrument method has a PDA detector";

    struct Step
    {
        UINT link;
        int pane;
        kw::res::StringId title;
    };
    for (const Step& step :
         {Step{ID_EDIT_PROCESSING_METHODS, InstrumentEditorDoc::kProcessingPane,
               IDS_EDITOR_TITLE_PROCESSING_METHODS},
          Step{ID_EDIT_INSTRUMENT_METHODS, InstrumentEditorDoc::kInstrumentPane,
               IDS_EDITOR_TITLE_INSTRUMENT_METHODS},
          Step{ID_EDIT_METHOD_SETS, InstrumentEditorDoc::kMethodSetPane, IDS_EDITOR_TITLE_METHOD_SETS}}) {
        // The three steps share the same expectations, so the trace tells which link a failure
        // belongs to.
        SCOPED_TRACE(step.link);
        frame->SendMessage(WM_COMMAND, step.link, 0);
        Deliver();
        EXPECT_EQ(editor->CurrentPane(), step.pane);
        EXPECT_EQ(title(), Resources::string(step.title));
    }
    EXPECT_EQ(marks(), 3);
}

TEST_F(MethodEditorWindowTest, ThePanesShowTheSetsInstrumentsAndLinesAndTheShownOneBearsThePaneId)
{
    editor->OpenMethod(Method::kMethodSet, "MS", 1);
    frame->SendMessage(WM_COMMAND, ID_EDIT_PROCESSING_METHODS, 0);
    Deliver();
    CView* methodSets = editor->PaneView(InstrumentEditorDoc::kMethodSetPane);
    auto* processing = dynamic_cast<ProcSplitView*>(editor->PaneView(InstrumentEditorDoc::kProcessingPane));
    auto* instruments = dynamic_cast<InstSplitView*>(editor->PaneView(InstrumentEditorDoc::kInstrumentPane));
    ASSERT_NE(processing, nullptr);
    ASSERT_NE(instruments, nullptr);
    EXPECT_EQ(processing->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(processing->IsWindowVisible());
    // The views exchange ids on a switch: the one shown takes AFX_IDW_PANE_FIRST, and the one it
    // replaces gets the processing pane's id. After the switch back below, the processing view
    // holds that id itself.
    EXPECT_EQ(methodSets->GetDlgCtrlID(), int(InstrumentEditorDoc::kProcessingPaneId));
    EXPECT_FALSE(methodSets->IsWindowVisible());
    EXPECT_EQ(methodListTexts(*processing->List()), (std::vector<CString>{"ch1", "ch2"}));
    ASSERT_EQ(instruments->List()->GetListCtrl().GetItemCount(), 1) << "IM's PDA detector";
    EXPECT_GT(methodListImagePixels(*processing->List(), 1), 200) << "the line's image shows";

    // The bar between the list and the editor does not move.
    CRect list;
    // GetWindowRect gives screen coordinates; they are converted to the split view's client area
    // so that the point 2 pixels right of the list lands on the bar. A false result means the drag
    // was refused.
    processing->List()->GetWindowRect(&list);
    processing->ScreenToClient(&list);
    EXPECT_FALSE(processing->Splitter().StartTracking(CPoint(list.right + 2, list.CenterPoint().y)));

    frame->SendMessage(WM_COMMAND, ID_EDIT_METHOD_SETS, 0);
    Deliver();
    EXPECT_EQ(methodSets->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(methodSets->IsWindowVisible());
    EXPECT_EQ(processing->GetDlgCtrlID(), int(InstrumentEditorDoc::kProcessingPaneId));
}

TEST_F(MethodEditorWindowTest, FurtherInstrumentsOfATypeAreNumberedAndAClickTheMethodRefusesChangesNothing)
{
    editor->OpenMethod(Method::kInstrumentMethod, "IM", 1);
    auto* instruments = dynamic_cast<InstSplitView*>(editor->PaneView(InstrumentEditorDoc::kInstrumentPane));
    ASSERT_NE(instruments, nullptr);
    MethodListView& list = *instruments->List();
    InstMeth shown;
    // Three instruments of type 1 and one of type 21. The third is titled with the first one's
    // text and the number 3, while the only one of type 21 stays unnumbered.
    for (int type : {1, 1, 1, 21})
        shown.setups.emplace_back(type);
    // Fills the list alone; the editor still has IM open. The list thus offers items the method
    // does not hold, which is what provokes the refusal below.
    instruments->FillFromMethod(&shown);
    const std::vector<CString> texts = methodListTexts(list);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], Resources::format(IDS_METHOD_LIST_NUMBERED, texts[0], 3));
    EXPECT_FALSE(texts[3].toQString().contains(QStringLiteral(" - "))) << "the first of its type";
    ASSERT_EQ(list.CurrentItem(), 0);

    // IM holds only the PDA detector: its item is taken, the refractive-index detector's refused.
    clickMethodListItem(list, 3);
    EXPECT_EQ(list.CurrentItem(), 3);
    clickMethodListItem(list, 1);
    EXPECT_EQ(list.CurrentItem(), 3) << "the refused item does not become current";
    // The current item and the selection part ways here: item 3 stays current although no row is
    // selected any more.
    EXPECT_EQ(list.GetListCtrl().GetNextItem(-1, LVNI_SELECTED), -1) << "nor stays selected";
}

TEST_F(MethodEditorWindowTest, LeavingAnUnnamedSetAsksToSaveItAndCancelKeepsThePane)
{
    // The instrument method is opened first because the new set takes its instrument method name
    // from the one shown.
    editor->OpenMethod(Method::kInstrumentMethod, "IM", 1);
    frame->SendMessage(WM_COMMAND, ID_EDIT_METHOD_SETS, 0);
    Deliver();
    ASSERT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kMethodSetPane);
    editor->NewMethod();
    ASSERT_NE(editor->MethodSet(), nullptr);
    EXPECT_EQ(editor->MethodSet()->instMethName, CString("IM")) << "a new set starts from the method shown";

    std::vector<CString> questions;
    int answer = IDCANCEL;
    // The hook holds answer by reference, so changing the variable later changes the reply without
    // installing the hook again.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            questions.push_back(box->GetText());
            box->Answer(answer);
        }
    });
    frame->SendMessage(WM_COMMAND, ID_EDIT_PROCESSING_METHODS, 0);
    Deliver();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0],
              Resources::format(IDS_SAVE_UNTITLED, Resources::string(IDS_METHOD_SET_DIALOG_TITLE)));
    EXPECT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kMethodSetPane) << "Cancel keeps the pane";
    EXPECT_EQ(title(), Resources::string(IDS_EDITOR_TITLE_METHOD_SETS));

    answer = IDNO;
    // The same link is sent again; the set is still unnamed, so the question comes a second time,
    // and only the answer differs.
    frame->SendMessage(WM_COMMAND, ID_EDIT_PROCESSING_METHODS, 0);
    Deliver();
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kProcessingPane) << "No leaves the set unsaved";
    // The hook refers to local variables of this test, so it must be gone before they are.
    AfxSetModalHook({});
}

TEST_F(MethodEditorWindowTest, TheToolBarActsOnThePaneShownAndSavesOnlyWithThePanesRight)
{
    auto* frameWnd = static_cast<CFrameWnd*>(editorFrame.get());
    auto* bar = dynamic_cast<CToolBar*>(frameWnd->GetControlBar(0xE800));
    ASSERT_NE(bar, nullptr);
    // The click on button 0 further down depends on New being the first button.
    EXPECT_EQ(bar->GetItemID(0), UINT(ID_METHOD_EDITOR_NEW));
    EXPECT_TRUE(bar->IsWindowVisible());

    editor->OpenMethod(Method::kMethodSet, "MS", 1);
    EXPECT_TRUE(enabled(ID_METHOD_EDITOR_NEW));
    EXPECT_TRUE(enabled(ID_METHOD_EDITOR_SAVE)) << "chem stores method sets";
    frame->SendMessage(WM_COMMAND, ID_EDIT_PROCESSING_METHODS, 0);
    Deliver();
    EXPECT_TRUE(enabled(ID_METHOD_EDITOR_NEW));
    EXPECT_TRUE(enabled(ID_METHOD_EDITOR_OPEN));
    EXPECT_FALSE(enabled(ID_METHOD_EDITOR_SAVE)) << "chem may not store processing methods";
    frame->SendMessage(WM_COMMAND, ID_EDIT_INSTRUMENT_METHODS, 0);
    Deliver();
    EXPECT_TRUE(enabled(ID_METHOD_EDITOR_OPEN));
    EXPECT_FALSE(enabled(ID_METHOD_EDITOR_SAVE)) << "chem may not store instrument methods";
    auto* instruments = dynamic_cast<InstSplitView*>(editor->PaneView(InstrumentEditorDoc::kInstrumentPane));
    ASSERT_NE(instruments, nullptr);
    // A click in the method list, as a person makes it, leaves the commands with the pane shown.
    clickMethodListItem(*instruments->List(), 0);
    // Switching away and back after the click checks that the commands still reach the pane shown,
    // and not the list that was clicked.
    frame->SendMessage(WM_COMMAND, ID_EDIT_PROCESSING_METHODS, 0);
    frame->SendMessage(WM_COMMAND, ID_EDIT_INSTRUMENT_METHODS, 0);
    Deliver();
    EXPECT_TRUE(enabled(ID_METHOD_EDITOR_NEW));

    // New, clicked on the bar, empties the instrument pane's list; a new set then names no instrument method.
    bar->OnButtonClicked(0);
    Deliver();
    EXPECT_EQ(instruments->List()->GetListCtrl().GetItemCount(), 0);

    // Save in the method-set pane stores the set shown.
    frame->SendMessage(WM_COMMAND, ID_EDIT_METHOD_SETS, 0);
    Deliver();
    editorFrame.get()->SendMessage(WM_COMMAND, ID_METHOD_EDITOR_SAVE, 0);
    // Saving adds a version instead of overwriting: SetUp stored version 1, so the highest is now
    // 2.
    EXPECT_EQ(Method::GetMaxVersion("MS", Method::kMethodSet), 2);
}

TEST_F(MethodEditorWindowTest, ANewMethodReleasesTheMarkOfTheMethodItReplaces)
{
    editor->OpenMethod(Method::kInstrumentMethod, "IM", 1);
    ASSERT_EQ(marks(), 1);
    editor->NewMethod();
    // IM's mark is released and the unnamed method brings none of its own, so the count falls from
    // 1 to 0.
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(editor->GetDefaultProcessingType(), 1) << "the new instrument method has no detector yet";
}

TEST_F(MethodEditorWindowTest, AMethodAnotherUserEditsOpensReadOnlyAndASetWithoutInstrumentMethodKeepsItsPane)
{
    std::vector<CString> messages;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        }
    });
    // Bert has to take the mark before the set is opened; otherwise chem would get it and no
    // warning would appear.
    ASSERT_EQ(Method::MarkForEdit("P1", Method::kProcessingMethod, "bert"), Method::kMarked);
    editor->OpenMethod(Method::kMethodSet, "MS", 1);
    // One message is enough although two lines of the set name P1.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].toQString().contains(QStringLiteral("P1 (bert)"))) << messages[0];
    EXPECT_EQ(editor->ReadOnlyHolder("P1", Method::kProcessingMethod), CString("bert"));
    EXPECT_EQ(marks(), 2) << "MS and IM are chem's";

    MethSet withoutInstrument;
    withoutInstrument.SetName("NoIM");
    ASSERT_EQ(withoutInstrument.Store("chem"), 0);
    editor->OpenMethod(Method::kMethodSet, "NoIM", 1);
    // Drops whatever opening the second set may have reported, so that the comparison below sees
    // only the answer to the link.
    messages.clear();
    frame->SendMessage(WM_COMMAND, ID_EDIT_INSTRUMENT_METHODS, 0);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_SET_WITHOUT_INSTRUMENT_METHOD)});
    EXPECT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kMethodSetPane);
    AfxSetModalHook({});
}

TEST_F(MethodEditorWindowTest, ACloseRequestClosesTheWholeEditorOnlyFromTheInstrumentPane)
{
    editor->OpenMethod(Method::kMethodSet, "MS", 1);
    editor->OpenMethod(Method::kProcessingMethod, "P1", 0);
    // Opening P1 on its own adds no mark, since opening the set had already marked it.
    ASSERT_EQ(marks(), 3);
    for (UINT link : {UINT(ID_EDIT_METHOD_SETS), UINT(ID_EDIT_PROCESSING_METHODS)}) {
        SCOPED_TRACE(link);
        frame->SendMessage(WM_COMMAND, link, 0);
        editorFrame.get()->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        Deliver();
        // Fatal, because the next round and the code after the loop use the frame through this
        // guard.
        ASSERT_TRUE(editorFrame) << "ignored in this pane";
    }
    frame->SendMessage(WM_COMMAND, ID_EDIT_INSTRUMENT_METHODS, 0);
    editorFrame.get()->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    Deliver();
    EXPECT_FALSE(editorFrame) << "the editor frame closed, not a part of it";
    // The application is asked because the editor pointer may no longer be used after the close.
    EXPECT_EQ(app->GetInstrumentEditorDocument(), nullptr);
    EXPECT_EQ(marks(), 0) << "the editor's marks go with it";
}

TEST_F(MethodEditorWindowTest, AutomationLoadsOrMakesTheInstrumentMethodAndShowsTheEditor)
{
    MethodEditorHintCounter hints;
    editor->AddView(&hints);
    InstrumentEditorAutomation& automation = editor->Automation();
    EXPECT_EQ(automation.EditMethod(""), 1);
    EXPECT_EQ(automation.EditMethod("IM"), 1);
    // The result is 0, yet the hint for this call is still sent, as the count of 1 below shows. A
    // caller must go by the return value.
    EXPECT_EQ(automation.EditMethodById(42), 0);
    EXPECT_EQ(hints.Count(instrumenthint::kNewMethod.code), 1);
    EXPECT_EQ(hints.Count(instrumenthint::kEditMethod.code), 1);
    EXPECT_EQ(hints.Count(instrumenthint::kEditMethodById.code), 1);
    // The counter is a local object, so it is taken out of the document before it goes out of
    // scope.
    editor->RemoveView(&hints);

    EXPECT_TRUE(automation.GetVisible());
    automation.SetVisible(false);
    automation.SetVisible(true);
    EXPECT_TRUE(automation.GetVisible());
}

TEST_F(MethodEditorWindowTest, AnotherProgramFindsTheEditorOnTheBusAndDrivesIt)
{
    MethodEditorHintCounter hints;
    editor->AddView(&hints);
    // Hidden first, so that finding it visible at the end proves that the other program showed it.
    editor->Automation().SetVisible(false);
    kwtest::PeerProcess other({"editor", QString(InstrumentEditorDoc::RunningObjectName())});
    // Waiting for this line makes sure the other process is running and ready before it is told to
    // drive the editor.
    ASSERT_EQ(other.nextLine(), "ready");
    other.send("drive");
    // The reply carries the results the other process received: 1 for the edit and 0 for the
    // lookup by id, the same values the direct calls give in the test above.
    EXPECT_EQ(other.nextLine(), "edit 1 byid 0 shown ok");
    EXPECT_EQ(hints.Count(instrumenthint::kNewMethod.code), 1);
    EXPECT_EQ(hints.Count(instrumenthint::kEditMethodById.code), 1);
    EXPECT_TRUE(editor->Automation().GetVisible());
    editor->RemoveView(&hints);
    EXPECT_TRUE(other.finish());
}

} // namespace
