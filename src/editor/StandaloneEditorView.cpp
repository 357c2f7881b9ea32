/*
 * Keeps three things in step: the instruments of the edited method, the frame's tool bar and tree,
 * and the document's title and modified state. A new or opened method first passes SaveModified,
 * then replaces the old one, and then built() refills the bars and picks a page. Clicks in the
 * bars come back as indexes into the method's setups, so buttons, tree items and setups must keep
 * the same order. The frame and document are looked up on each use and may be null, which the
 * methods check before using them.
 */
#include "StandaloneEditorView.h"

#include "InstrumentEditorDoc.h"
#include "InstrumentEditorMainFrame.h"
#include "MerivaneHints.h"

#include <dialogs/MethodDlg.h>
#include <dialogs/NewInsDlg.h>
#include <dialogs/SelectSystemDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <instruments/InstrumentCatalogue.h>
#include <methods/editor/InstrumentKinds.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/instmethods_ids.h>
#include <resources/merivane_ids.h>

IMPLEMENT_DYNCREATE(StandaloneEditorView, InstrumentEditorView)

BEGIN_MESSAGE_MAP(StandaloneEditorView, InstrumentEditorView)
ON_COMMAND(ID_INST_NEW, &StandaloneEditorView::OnNewInstrumentMenu)
ON_COMMAND(ID_INST_DELETE, &StandaloneEditorView::OnDeleteInstrumentMenu)
ON_COMMAND(ID_INST_SHOW_LIST, &StandaloneEditorView::OnShowListMenu)
ON_COMMAND(ID_INST_SHOW_CHANNELS, &StandaloneEditorView::OnShowChannelsMenu)
ON_UPDATE_COMMAND_UI(ID_INST_DELETE, &StandaloneEditorView::OnUpdateDelete)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &StandaloneEditorView::OnUpdateSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, &StandaloneEditorView::OnUpdateSaveAs)
ON_UPDATE_COMMAND_UI(ID_INST_SAVE_AS_METHOD_SET, &StandaloneEditorView::OnUpdateSaveAsMethodSet)
ON_WM_CLOSE()
ON_COMMAND(ID_APP_EXIT, &StandaloneEditorView::CloseEditor)
END_MESSAGE_MAP()

namespace {

// A second instrument of this type is refused as a second light-scattering detector is.
constexpr int kSingleInstanceType = 39;

} // namespace

// Walks the names in order: a name with a number after the prefix sets the count to that number
// plus one, and another name adds one. No names give "Pump", "Pump" alone gives "Pump-2", and
// "Pump" with "Pump-2" gives "Pump-3".
CString ComInstrumentName(const CString& typeName, const std::vector<CString>& namesOfType)
{
    int number = 1;
    const std::string prefix = typeName.str() + "-";
    for (const CString& name : namesOfType) {
        const std::string& text = name.str();
        // The size test demands at least one character after the dash, so atoi never starts at the
        // end of the text.
        if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0)
            number = std::atoi(text.c_str() + prefix.size()) + 1;
        else
            ++number;
    }
    // The count is still 1 when the list was empty, and then the bare type name is used.
    if (number <= 1)
        return typeName;
    return typeName + "-" + CString(std::to_string(number));
}

StandaloneEditorView::StandaloneEditorView() = default;
StandaloneEditorView::~StandaloneEditorView() = default;

// Null when the view has no document or one of another class; callers must test it.
InstrumentEditorDoc* StandaloneEditorView::editorDocument() const
{
    return dynamic_cast<InstrumentEditorDoc*>(GetDocument());
}

InstrumentEditorMainFrame* StandaloneEditorView::frame() const
{
    return dynamic_cast<InstrumentEditorMainFrame*>(GetParentFrame());
}

// The bars get the method's setups before RefreshBars fills them, because the base class has to
// set up the view first and the bars work from those setups.
void StandaloneEditorView::OnInitialUpdate()
{
    InstrumentEditorView::OnInitialUpdate();
    if (InstrumentEditorMainFrame* f = frame()) {
        f->InstrumentBar().SetSetups(Method().setups);
        f->TreeBar().SetSetups(Method().setups);
    }
    RefreshBars();
}

// Empties both bars and refills them in the order of the setups, so that button n, tree item n and
// setup n mean the same instrument. Call it after the list of instruments was replaced or grew.
void StandaloneEditorView::RefreshBars()
{
    InstrumentEditorMainFrame* f = frame();
    if (f == nullptr)
        return;
    InstrumentToolbar& toolbar = f->InstrumentBar();
    InstTreeDlgBar& tree = f->TreeBar();
    toolbar.RemoveAllButtons();
    tree.RemoveAllInstruments();
    for (const InstSetup& setup : Method().setups) {
        toolbar.AddButton(setup.GetName());
        tree.AddInstrumentItem(setup.GetName());
    }
    tree.AddAllChannels();
    // While the list page is shown no instrument is selected, since that would leave the page.
    if (!Method().setups.empty() && !ShowsListPage())
        selectEverywhere(CurrentInstrument());
}

// The bars are set from CurrentInstrument() rather than from the index passed in, so they show
// what the view really selected even if it did not take the index.
void StandaloneEditorView::selectEverywhere(int index)
{
    SelectInstrument(index);
    if (InstrumentEditorMainFrame* f = frame()) {
        f->InstrumentBar().SetCurrent(CurrentInstrument());
        f->TreeBar().SelectInstrumentItem(CurrentInstrument(), false);
    }
}

// Stores whether the bar was shown before hiding it. A second call while the bar is hidden would
// store false, so pair it with showRememberedToolbar.
void StandaloneEditorView::hideToolbarRemembering()
{
    if (InstrumentEditorMainFrame* f = frame()) {
        m_toolbarWanted = f->IsInstrumentBarShown();
        f->ShowInstrumentBar(false);
    }
}

// The bar returns only if it was wanted and the method holds an instrument; an empty method keeps
// it hidden without changing what was remembered.
void StandaloneEditorView::showRememberedToolbar()
{
    if (InstrumentEditorMainFrame* f = frame())
        f->ShowInstrumentBar(m_toolbarWanted && !Method().setups.empty());
}

// The common last step after the method was replaced. The bars are refilled first because choosing
// a page also marks a button and a tree item, which must exist by then.
void StandaloneEditorView::built()
{
    RefreshBars();
    if (Method().setups.empty())
        ShowListPage();
    else
        selectEverywhere(0);
    showRememberedToolbar();
}

// The title and the cleared modified state are set after loading, so the document describes the
// new method before the bars and the page are rebuilt.
void StandaloneEditorView::loaded(const InstMeth& method)
{
    LoadMethod(method);
    if (InstrumentEditorDoc* doc = editorDocument()) {
        doc->SetItemText(method.GetName());
        doc->SetMethodModified(false);
    }
    built();
}

// ---- what the document asks

void StandaloneEditorView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    InstrumentEditorDoc* doc = editorDocument();
    if (doc == nullptr)
        return;
    // Each hint is tried in turn and returns once handled; only hints that none of the three reads
    // recognise reach the base class. SaveModified comes before any replacement, so a person who
    // cancels keeps the method being edited.
    if (const auto* name = merivanehint::kEditMethod.Read(lHint, pHint)) {
        if (!SaveModified())
            return;
        std::unique_ptr<::Method> method = MethodDlg(IDS_INSTRUMENT_METHOD_DIALOG_TITLE, this)
                                             .Open(::Method::kInstrumentMethod, name->value);
        // The cast gives null both for no method and for a method of another kind, and the editor
        // then stays as it was.
        if (const auto* instruments = dynamic_cast<const InstMeth*>(method.get()))
            loaded(*instruments);
        return;
    }
    if (const auto* id = merivanehint::kEditMethodById.Read(lHint, pHint)) {
        if (!SaveModified())
            return;
        std::unique_ptr<::Method> method = ::Method::FetchPoly(static_cast<quint32>(id->value));
        if (const auto* instruments = dynamic_cast<const InstMeth*>(method.get()))
            loaded(*instruments);
        return;
    }
    if (const auto* atStart = merivanehint::kNewMethod.Read(lHint, pHint)) {
        if (!SaveModified())
            return;
        // Without a system there are two ways on: payload false gives an empty untitled method at
        // once, payload true asks for a system. With a system already selected neither happens and
        // the method is built from it.
        if (doc->EditorSystemConfiguration() == nullptr) {
            if (!atStart->value) {
                ClearInstruments();
                doc->SetItemText(Resources::string(AFX_IDS_UNTITLED));
                built();
                return;
            }
            // The bar is hidden while the chooser is open. Both ways out bring it back: built()
            // after a choice, the branch below after a cancel.
            hideToolbarRemembering();
            SelectSystemDlg chooser(doc, this, true);
            const bool chosen = chooser.DoModal() == IDOK;
            if (chosen)
                doc->SetSystemConfiguration(chooser.TakeConfig());
            if (!chosen) {
                showRememberedToolbar();
                return;
            }
        }
        BuildFromConfiguration(nullptr);
        doc->SetItemText(Resources::string(AFX_IDS_UNTITLED));
        built();
        return;
    }
    InstrumentEditorView::OnUpdate(pSender, lHint, pHint);
}

bool StandaloneEditorView::NewFromChosenSystem()
{
    // Unlike the new-method hint, this asks for a system even when the document already has one.
    // Cancelling either question leaves both the method and the system untouched.
    InstrumentEditorDoc* doc = editorDocument();
    if (doc == nullptr || !SaveModified())
        return false;
    SelectSystemDlg chooser(doc, this, true);
    if (chooser.DoModal() != IDOK)
        return false;
    doc->SetSystemConfiguration(chooser.TakeConfig());
    BuildFromConfiguration(nullptr);
    doc->SetItemText(Resources::string(AFX_IDS_UNTITLED));
    built();
    return true;
}

bool StandaloneEditorView::OpenChosenMethod()
{
    if (!SaveModified())
        return false;
    std::unique_ptr<::Method> method =
        MethodDlg(IDS_INSTRUMENT_METHOD_DIALOG_TITLE, this).Open(::Method::kInstrumentMethod);
    // A cancelled dialog and a method of another kind both end here as null, so nothing is loaded.
    const auto* instruments = dynamic_cast<const InstMeth*>(method.get());
    if (instruments == nullptr)
        return false;
    loaded(*instruments);
    return true;
}

bool StandaloneEditorView::SaveAsMethodSet()
{
    // The tests run left to right, so without the right to store method sets the method is not
    // stored either. IsModified is checked after SaveMethod because the set refers to the method
    // by name and needs its stored state.
    InstrumentEditorDoc* doc = editorDocument();
    if (doc == nullptr || !doc->MayStoreMethodSets() || !SaveMethod() || IsModified())
        return false;
    MethSet set;
    set.SetName(Method().GetName());
    set.instMethName = Method().GetName();
    // Cancelling here returns false, yet the instrument method stored above stays stored.
    if (!MethodDlg(IDS_MV_METHOD_SET_TITLE, this).SaveAs(set))
        return false;
    // The set is stored, not edited here: no mark of it stays behind.
    set.UnMarkForEdit(1);
    return true;
}

void StandaloneEditorView::CloseEditor()
{
    // SaveModified lets a method without instruments go without asking.
    if (!SaveModified())
        return;
    // Posted rather than sent, so the handler that is running now finishes before the frame
    // handles the close.
    if (CFrameWnd* f = GetParentFrame())
        f->PostMessage(WM_CLOSE);
}

// ---- the bars

void StandaloneEditorView::OnToolbarInstrument(int index)
{
    InstrumentEditorMainFrame* f = frame();
    // A report from a hidden bar or with an index outside the setups is ignored.
    if (f == nullptr || !f->IsInstrumentBarShown() || index < 0 || index >= static_cast<int>(Method().setups.size()))
        return;
    if (!ValidateCurrent()) {
        // The page shown keeps the person: its button stays the checked one.
        f->InstrumentBar().SetCurrent(ShowsListPage() ? -1 : CurrentInstrument());
        return;
    }
    // The page is changed before the bars are marked, and only after ValidateCurrent accepted the
    // values on the old page.
    SelectInstrument(index);
    f->InstrumentBar().SetCurrent(index);
    f->TreeBar().SelectInstrumentItem(index, false);
}

void StandaloneEditorView::OnTreeInstrument(int index)
{
    InstrumentEditorMainFrame* f = frame();
    if (f == nullptr || !f->IsTreeBarShown() || index < 0 || index >= static_cast<int>(Method().setups.size()))
        return;
    // The tree has already moved to the clicked item, so a refusal moves it back to the instrument
    // still shown.
    if (!ValidateCurrent()) {
        f->TreeBar().SelectInstrumentItem(CurrentInstrument(), false);
        return;
    }
    SelectInstrument(index);
    f->InstrumentBar().SetCurrent(index);
    // The focus goes back to the tree after the page changed, so the person can go on choosing
    // there.
    f->TreeBar().SetFocus();
}

// The bars follow CurrentInstrument() afterwards, so they stay right even if the page asked for
// was not shown.
void StandaloneEditorView::ShowInstrumentChannel(int index, int channel)
{
    SelectInstrumentPage(index, channel);
    if (InstrumentEditorMainFrame* f = frame()) {
        f->InstrumentBar().SetCurrent(CurrentInstrument());
        f->TreeBar().SelectInstrumentItem(CurrentInstrument(), false);
    }
}

bool StandaloneEditorView::ShowListPage()
{
    // When the view does not leave its page, the tree goes back to the current instrument, so it
    // never points at a list that is not shown.
    if (!ShowInstrumentListPage()) {
        if (InstrumentEditorMainFrame* f = frame())
            f->TreeBar().SelectInstrumentItem(CurrentInstrument(), false);
        return false;
    }
    if (InstrumentEditorMainFrame* f = frame()) {
        f->TreeBar().SelectInstrumentRoot();
        // With -1 no button is checked, as the list belongs to no single instrument.
        f->InstrumentBar().SetCurrent(-1);
    }
    return true;
}

bool StandaloneEditorView::ShowChannelsPage()
{
    // Works as ShowListPage does, but leaves the tool bar's checked button alone.
    if (!ShowChannelListPage()) {
        if (InstrumentEditorMainFrame* f = frame())
            f->TreeBar().SelectInstrumentItem(CurrentInstrument(), false);
        return false;
    }
    if (InstrumentEditorMainFrame* f = frame())
        f->TreeBar().SelectChannelRoot();
    return true;
}

void StandaloneEditorView::AddNewInstrument()
{
    // The current page must accept its values first, because adding an instrument moves the view
    // away from it.
    if (!ValidateCurrent())
        return;
    NewInsDlg dialog;
    // Type 0 counts as no choice, just like a cancelled dialog.
    if (dialog.DoModal() != IDOK || dialog.GetType() == 0)
        return;
    const int type = dialog.GetType();
    if (type == instrumentkind::kLightScattering && Method().setups.Find(type) != nullptr) {
        AfxMessageBox(IDS_MV_SECOND_LIGHT_SCATTERING);
        return;
    }
    if (type == kSingleInstanceType && Method().setups.Find(type) != nullptr) {
        AfxMessageBox(IDS_MV_SECOND_TYPE_39);
        return;
    }
    // Taken before the instrument is added; afterwards the setups are no longer empty and the
    // first one could not be told from later ones.
    const bool first = Method().setups.empty();
    SetModified();
    if (!AddInstrument(type, dialog.GetTypeName(), Method().setups.size(), nullptr))
        return;
    // Proxy instruments share one type number, so the running number counts only those of the same
    // model. The new instrument is already the last setup, and the loop stops before it so that it
    // does not count itself.
    if (type == InstrumentCatalogue::kProxyType)
        NameInstrument(Method().setups.size() - 1, ComInstrumentName(dialog.GetTypeName(), [&] {
                                 std::vector<CString> names;
                                 for (std::size_t i = 0; i + 1 < Method().setups.size(); ++i)
                                     if (Method().setups[i].GetType() == type &&
                                         Method().setups[i].model == Method().setups.back().model)
                                         names.push_back(Method().setups[i].GetName());
                                 return names;
                             }()));
    if (InstrumentEditorDoc* doc = editorDocument())
        doc->SetMethodModified(true);
    RefreshBars();
    selectEverywhere(static_cast<int>(Method().setups.size()) - 1);
    // The bar was kept hidden while the method was empty, so it comes back with the first
    // instrument.
    if (first)
        showRememberedToolbar();
}

bool StandaloneEditorView::CanDeleteInstrument() const
{
    // DeleteCurrentInstrument makes the same test, so a call that does not come from the menu
    // meets the same conditions.
    return !Method().setups.empty() && ShownSheet() != nullptr && !ShowsListPage();
}

void StandaloneEditorView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanDeleteInstrument());
}

void StandaloneEditorView::DeleteCurrentInstrument()
{
    InstrumentEditorMainFrame* f = frame();
    if (f == nullptr || !CanDeleteInstrument())
        return;
    // The index is kept because the three removals must hit the same position, and
    // CurrentInstrument() may change once the first is done.
    const int index = CurrentInstrument();
    f->InstrumentBar().RemoveButton(index);
    f->TreeBar().RemoveInstrumentItem(index);
    RemoveInstrument(index);
    if (InstrumentEditorDoc* doc = editorDocument())
        doc->SetMethodModified(true);
    // An empty method has no page to select, so the list is shown and the bar's state is
    // remembered for the next first instrument. Otherwise the tool bar's new current button
    // decides which instrument is shown.
    if (Method().setups.empty()) {
        ShowListPage();
        hideToolbarRemembering();
    } else {
        selectEverywhere(f->InstrumentBar().GetCurrent());
    }
    // The channels are listed again last, when the removed instrument no longer belongs to the
    // method.
    f->TreeBar().AddAllChannels();
}

// ---- updates

void StandaloneEditorView::OnUpdateSave(CCmdUI* pCmdUI)
{
    // The command update also passes the view's state on to the document: a method that can be
    // saved marks it modified. It never clears the mark; loaded() does that.
    const bool may = CanSave();
    if (may)
        if (InstrumentEditorDoc* doc = editorDocument())
            doc->SetMethodModified(true);
    pCmdUI->Enable(may);
}

void StandaloneEditorView::OnUpdateSaveAsMethodSet(CCmdUI* pCmdUI)
{
    // Both the right to store method sets and a method that can be saved under a name are needed.
    const InstrumentEditorDoc* doc = editorDocument();
    pCmdUI->Enable(doc != nullptr && doc->MayStoreMethodSets() && CanSaveAs());
}
