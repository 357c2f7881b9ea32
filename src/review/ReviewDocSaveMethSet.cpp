// Storing the review's method set, in place or under a new name, after the views agree and only while every
// processing method it names is stored.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <dialogs/MethodDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/procmeth_ids.h>
#include <resources/reviewsave_ids.h>

namespace {

constexpr int kSaveMethodSetPrivilege = 39;

// A null project context counts as lacking the right. SaveMethodSet calls this itself because
// OnSaveMethodSet and OnSaveMethodSetAs test only m_bBusy before they go on.
bool maySaveMethodSet()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(kSaveMethodSetPrivilege);
}

// A null set or any other edit state gives false. That greys the Save item and makes SaveMethodSet
// go through SaveAs even when the caller asked for a plain save.
bool storableInPlace(const MethSet* set)
{
    return set != nullptr &&
           (set->GetEditState() == Method::kNewFromTemplate || set->GetEditState() == Method::kMarkedByMe);
}

} // namespace

// Returns true when an untitled name must block the save. With an untitled default name and one
// line naming "A", the default is emptied and the result is false; with the same default and no
// lines, the result is true and the default stays. The out flag is reset first, so it is valid on
// every return.
bool ReviewDoc::FindUntitledMethodNames(bool* inExpectedMass)
{
    if (inExpectedMass != nullptr)
        *inExpectedMass = false;
    if (!m_pMethSet)
        return false;
    if (IsUntitledMethodName(m_pMethSet->defaultProcMethName)) {
        if (m_pMethSet->lines.empty())
            return true;
        // The set's own name only suggests a method for channels without a line: it is dropped.
        const int modified = m_bMethSetModified;
        m_pMethSet->defaultProcMethName.Empty();
        UpdateAllViews(nullptr, reviewhint::kMethodSetNamesChanged);
        // The views are told with the flag open to change, then its former value returns, so
        // dropping the name does not by itself make the set count as modified.
        m_bMethSetModified = modified;
    }
    bool found = false;
    for (const MethSetLine& line : m_pMethSet->lines)
        found = found || IsUntitledMethodName(line.procMethName);
    // Both lists are scanned to the end. When each holds an untitled name, the flag is set too and
    // the caller shows the mass line message.
    for (const MethSetLine& line : m_pMethSet->secondLines) {
        if (IsUntitledMethodName(line.procMethName)) {
            if (inExpectedMass != nullptr)
                *inExpectedMass = true;
            found = true;
        }
    }
    return found;
}

// Returns 1 only once the set is stored; a refusal, a blocked name or a cancelled dialog gives 0
// and leaves m_bMethSetModified for a later save. The views commit their edits before the names
// are checked, so the check sees what will be stored.
int ReviewDoc::SaveMethodSet(bool saveAs, const CString* text)
{
    if (!m_pMethSet || !maySaveMethodSet())
        return 0;
    CWaitCursor wait;
    if (!ViewsAgree(reviewhint::kCommitTableEdits))
        return 0;
    // A refusal here also brings up the method set window; the other two view queries just end the
    // save.
    if (!ViewsAgree(reviewhint::kQueryBeforeProcessing)) {
        showMethodSetWindow();
        return 0;
    }
    if (!ViewsAgree(reviewhint::kQueryBeforeSavingMethodSet))
        return 0;
    bool inExpectedMass = false;
    if (FindUntitledMethodNames(&inExpectedMass)) {
        wait.Restore();
        AfxMessageBox(inExpectedMass ? IDS_METHOD_SET_MASS_LINE_UNTITLED : IDS_METHOD_SET_NAMES_UNTITLED,
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // A caller that offers the save says why; the user may decline.
    if (text != nullptr && !text->IsEmpty()) {
        wait.Restore();
        if (AfxMessageBox(*text, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
    }
    MethodDlg dialog(IDS_METHOD_SET_DIALOG_TITLE);
    // The conditional covers both terms of the "or": Save runs only when no new name was asked for
    // and the set is storable in place.
    const bool stored =
        saveAs || !storableInPlace(m_pMethSet.get()) ? dialog.SaveAs(*m_pMethSet) : dialog.Save(*m_pMethSet);
    CWinApp::DoWaitCursorStatic(0);
    if (!stored)
        return 0;
    m_bMethSetModified = 0;
    UpdateAllViews(nullptr, reviewhint::kMethodSetSaved, static_cast<Method*>(m_pMethSet.get()));
    return 1;
}

// An untitled set goes to SaveAs, so it gets a name before it is stored.
void ReviewDoc::SaveCurrentMethodSet()
{
    if (m_pMethSet)
        SaveMethodSet(IsUntitledMethodName(m_pMethSet->GetName()), nullptr);
}

void ReviewDoc::SaveCurrentMethodSetAs()
{
    SaveMethodSet(true, nullptr);
}

void ReviewDoc::OnSaveMethodSet()
{
    if (m_bBusy == 0)
        SaveCurrentMethodSet();
}

void ReviewDoc::OnSaveMethodSetAs()
{
    if (m_bBusy == 0)
        SaveCurrentMethodSetAs();
}

void ReviewDoc::OnUpdateSaveMethodSet(CCmdUI* pCmdUI)
{
    // The item also asks for a modified set, which the command handler does not test.
    pCmdUI->Enable(m_bBusy == 0 && m_bMethSetModified != 0 && storableInPlace(m_pMethSet.get()) &&
                   maySaveMethodSet());
}

void ReviewDoc::OnUpdateSaveMethodSetAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bBusy == 0 && maySaveMethodSet());
}
