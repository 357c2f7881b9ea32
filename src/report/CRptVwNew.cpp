// The report editor's New: a report method or a group for the page.
#include "CNewDlg.h"
#include "CPSNewWiz.h"
#include "CRptDoc.h"
#include "CRptVw.h"
#include "ReportHints.h"
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/UpdateHint.h>
#include <resources/common_ids.h>
#include <views/report/DrawDef.h>
#include <views/report/PgFactory.h>

// Tests the project's protection but not the method's lock, so New stays available for a locked
// method; NewItem then passes the lock on to the chooser.
void CRptVw::OnUpdateNew(CCmdUI* pCmdUI)
{
    const CRptDoc* document = report();
    pCmdUI->Enable(document != nullptr && !document->IsBusy() && ProjectContext::Current() != nullptr &&
                   !MethodProtectedFromUser());
}

void CRptVw::NewItem(int presetType)
{
    CRptDoc* document = report();
    if (document == nullptr || ProjectContext::Current() == nullptr || document->IsBusy())
        return;
    CNewDlg chooser(this, presetType, IsMethodLocked() || MethodProtectedFromUser());
    if (chooser.DoModal() != IDOK)
        return;

    if (chooser.GetChoice() == CNewDlg::kNewMethod) {
        std::unique_ptr<RptMethod> method;
        if (chooser.UseWizard()) {
            CPSNewWiz wizard(this);
            if (wizard.DoModal() != ID_WIZFINISH)
                return;
            method = wizard.TakeMethod();
        } else {
            method = std::make_unique<RptMethod>();
        }
        CString untitled;
        // The name has to be compared before ReplaceMethod, because the move leaves the pointer
        // null. Only a wizard method still called untitled counts as coming from a template.
        untitled.LoadString(PgFactory::kUntitledName);
        // A method from a template is a change of the editor's until it is saved under a name.
        const bool fromTemplate = chooser.UseWizard() && method->GetName() == untitled;
        // A result of 0 ends the command here, before the document is marked as modified or in
        // need of generation.
        if (document->ReplaceMethod(std::move(method)) == 0)
            return;
        if (fromTemplate) {
            document->SetNeedsGeneration();
            document->SetModifiedFlag(TRUE);
        }
        return;
    }

    // Placing a group changes the current method, so this route needs the full edit right, lock
    // included.
    std::unique_ptr<DrawDef> definition = chooser.TakeDefinition();
    if (definition == nullptr || !HasEditRight())
        return;
    // The payload lives on the stack: views must take the groups during the update and not keep
    // the pointer.
    CHintPayload<std::vector<RptGrp>> groups({definition->BuildGroup()});
    document->UpdateAllViews(nullptr, reporthint::kPlaceGroups, &groups);
}
