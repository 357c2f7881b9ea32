/*
 * Connects the method-set form to the editor's document, which holds the set and its modified
 * state; the view keeps no copy of either. When another instrument or processing method is picked,
 * the matching handler first offers to store changes to the one being replaced, then has the
 * document move the edit mark to the new name. A false answer refuses the pick.
 * CheckDanglingChannels compares the set with a list of channels and, once confirmed, removes what
 * no longer fits and shows the set again.
 */
#include "WrapMethSetView.h"

#include "InstrumentEditorDoc.h"

#include "EditorPrivileges.h"
#include "PMEditView.h"
#include "ProcSplitView.h"
#include "editor/InstrumentEditorView.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/methodsets_ids.h>

IMPLEMENT_DYNCREATE(WrapMethSetView, CMseditView)

WrapMethSetView::WrapMethSetView() = default;
WrapMethSetView::~WrapMethSetView() = default;

InstrumentEditorDoc* WrapMethSetView::document() const
{
    return dynamic_cast<InstrumentEditorDoc*>(GetDocument());
}

MethSet* WrapMethSetView::GetMethodSet() const
{
    InstrumentEditorDoc* doc = document();
    return doc != nullptr ? doc->EditedMethodSet() : nullptr;
}

bool WrapMethSetView::IsModified() const
{
    const InstrumentEditorDoc* doc = document();
    return doc != nullptr && doc->IsMethodSetModified();
}

void WrapMethSetView::SetModified(bool modified)
{
    if (InstrumentEditorDoc* doc = document())
        doc->SetMethodSetModified(modified);
}

bool WrapMethSetView::InstrumentMethodChosen(const CString& name)
{
    InstrumentEditorDoc* doc = document();
    const MethSet* set = GetMethodSet();
    if (doc == nullptr || set == nullptr)
        return false;
    // Changes to the instrument method the set named are settled before another is taken.
    InstrumentEditorView* editor = doc->InstrumentEditor();
    const ProjectContext* context = doc->GetContext();
    // The question is asked just when the editor holds the very method the set names, it is
    // changed and has a real name, and the user may edit instrument methods. In other cases the
    // pick goes through unasked.
    if (editor != nullptr && editor->IsModified() && editor->Method().GetName() == set->instMethName &&
        !doc->IsUntitledName(set->instMethName) && context != nullptr &&
        context->UserHasPrivilege(kInstrumentMethodPrivilege)) {
        switch (AfxMessageBox(Resources::format(IDS_SAVE_CHANGED_INSTRUMENT_METHOD, set->instMethName),
                              MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDCANCEL:
            return false;
        case IDYES:
            // A store that fails refuses the pick, so the changes stay in the editor.
            if (!editor->SaveMethod())
                return false;
            break;
        default:
            break;
        }
        // Reached after Yes and after No: the changes are either stored or given up, so the editor
        // must not report them again.
        editor->ClearModified();
    }
    // The old name is read from the set, so this has to run while the set still names the old
    // method.
    doc->ReplaceSetMark(set->instMethName, name, Method::kInstrumentMethod);
    return true;
}

const InstMeth* WrapMethSetView::SetsInstrumentMethod()
{
    const InstrumentEditorDoc* doc = document();
    const InstMeth* edited = doc != nullptr ? doc->MethodSetInstrumentMethod() : nullptr;
    return edited != nullptr ? edited : CMseditView::SetsInstrumentMethod();
}

bool WrapMethSetView::LineMethodChosen(int line, const CString& name)
{
    return ChangeLineMethod(line, name);
}

bool WrapMethSetView::ChangeLineMethod(int line, const CString& name)
{
    InstrumentEditorDoc* doc = document();
    MethSet* set = GetMethodSet();
    const ProjectContext* context = doc != nullptr ? doc->GetContext() : nullptr;
    if (set == nullptr || context == nullptr || !context->UserHasPrivilege(kProcessingMethodPrivilege))
        return false;
    const CString& slot = line < 0 ? set->defaultProcMethName : set->lines[std::size_t(line)].procMethName;
    // The processing pane's item of the line: its changes to the method the line named come first,
    // unless another line still names that method and keeps them.
    ProcSplitView* lines = doc->ProcessingPane();
    PMEditView* view = lines != nullptr ? lines->View() : nullptr;
    // A set without lines has the default item as item 0. With lines, items and lines have the
    // same numbers, and line -1 finds no item, so nothing is asked for it.
    const int item = set->lines.empty() ? 0 : line;
    const ProcMeth* held = lines != nullptr ? lines->ItemMethod(item) : nullptr;
    // The count includes the line itself, hence more than 1: with lines naming M, M and N, M
    // counts 2 and is shared, N counts 1 and is not.
    const bool shared = std::count_if(set->lines.begin(), set->lines.end(), [&](const MethSetLine& other) {
                            return other.procMethName == slot;
                        }) > 1;
    // The held method's name can differ from the line's, as when a named method could not be
    // fetched and a new untitled one stands in its place; there is then nothing to store under the
    // line's name.
    if (held != nullptr && lines->ItemMarked(item) && !doc->IsUntitledName(slot) && held->GetName() == slot &&
        !shared) {
        switch (AfxMessageBox(Resources::format(IDS_SAVE_CHANGED_PROC_METHOD, slot), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDCANCEL:
            return false;
        case IDYES:
            if (view != nullptr && view->Method() == held && !view->SaveMethod())
                return false;
            break;
        default:
            break;
        }
        lines->Discard();
    }
    doc->ReplaceSetMark(slot, name, Method::kProcessingMethod);
    return true;
}

int WrapMethSetView::CheckDanglingChannels(const std::vector<CString>& channels)
{
    MethSet* set = GetMethodSet();
    if (set == nullptr)
        return IDOK;
    const MethSet::DanglingNames dangling = set->Dangles(channels);
    if (dangling.empty())
        return IDOK;
    CString message = Resources::string(IDS_DANGLING_CHANNELS);
    // Lines, derived channels and GPC channel sets go into one message, each name on its own
    // indented line, so a single answer covers all three.
    for (const std::vector<CString>* names : {&dangling.lines, &dangling.derived, &dangling.gpcSets})
        for (const CString& name : *names)
            message += "\n   " + name;
    message += Resources::string(IDS_DANGLING_CHANNELS_REMOVE);
    // Cancel keeps everything, the derived channels and GPC channel sets too, for the person to go back.
    if (AfxMessageBox(message, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return IDCANCEL;
    // The set is changed before the form is shown again, so that the form no longer lists the
    // removed channels.
    set->RemoveDangling(dangling);
    SetModified(true);
    ShowMethodSet();
    return IDOK;
}
