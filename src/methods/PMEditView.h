// The processing-method view of the method editor window: the processing-method form of the method the
// processing pane's current line holds, with its modification flags, and the pane's method operations:
// new, open, save and save as. The methods belong to the processing pane; the view only shows one.
// Help is chosen by its class.
#pragma once

#include <dialogs/PMModFlags.h>
#include <dialogs/PMTabWnd.h>
#include <framework/ui/windows/CView.h>
#include <map>
#include <memory>

class InstrumentEditorDoc;
class ProcMeth;

class PMEditView : public CView
{
    DECLARE_DYNCREATE(PMEditView)
public:
    PMEditView();
    ~PMEditView() override;

    void OnDraw(CDC*) override {}

    ProcMeth* Method() const { return m_method; }
    PMModFlags& Flags() { return m_flags; }
    PMTabWnd& TabWnd() { return m_tabs; }
    // Shows `method` (null: none) with clean flags.
    void SetMethod(ProcMeth* method);
    // The form's values go into the method shown; false (said, the page kept) when one is refused.
    bool TakeFields();
    bool IsModified() const { return m_method != nullptr && m_flags.Modified(); }

    // A new method for the current line, after the question whether to keep the changes of the method
    // shown: of `chooserType` without a dialog when `direct`, else in the edition of the type the user's
    // LC/GPC work calls for, else of the kind the new-method dialog gives. Null when the person cancelled.
    std::unique_ptr<ProcMeth> MakeNewMethod(int chooserType, bool direct);
    // A stored method chosen by the person (or named), after the same question; null when none.
    std::unique_ptr<ProcMeth> OpenStoredMethod(const CString& name);
    // Stores the method shown under its name (asking for one when it has none), or under a new name.
    // False when it was not stored.
    bool SaveMethod();
    bool SaveMethodAs();

    // The tab shown is kept per method and shown again when that method comes back.
    void RememberTab();
    void SelectRememberedTab();

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnInitialUpdate() override;

private:
    InstrumentEditorDoc* document() const;
    bool mayStore() const;
    // Whether the person agrees to leave the method shown: its changes kept, dropped or the leave cancelled.
    bool agreesToLeave();
    bool store(bool asNew);
    // A method derived from a changed stored one keeps no link to the version it came from.
    void applySourceId();

    PMTabWnd m_tabs;
    PMModFlags m_flags;
    ProcMeth* m_method = nullptr;
    std::map<const ProcMeth*, int> m_rememberedTabs;
};
