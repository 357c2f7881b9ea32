// The sample table's own file commands: a new method, opening a stored one by name or id, saving, and
// printing the table.
#include "CSampleTableView.h"
#include "MethodDlg.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CDocument.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ModelStatus.h>
#include <resources/Resources.h>
#include <resources/sampletable_ids.h>
#include <views/TablePrinter.h>

namespace {

// Running a sample-set method needs this privilege unless the method itself waives it.
constexpr int kRunPrivilege = 32;

// Every open document hears that the stored sample-set methods changed.
void tellDocumentsSampleSetsStored()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    POSITION templates = app->GetFirstDocTemplatePosition();
    while (templates != nullptr) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(templates);
        POSITION docs = docTemplate->GetFirstDocPosition();
        // A null sender means no view is left out, so the view that saved gets the hint as well.
        while (docs != nullptr)
            docTemplate->GetNextDoc(docs)->UpdateAllViews(nullptr, CSampleTableView::kSampleSetsStoredHint);
    }
}

} // namespace

// Both ways of opening come here only with a method in hand, so a failed open never reaches the
// reset in OnNewMethod.
void CSampleTableView::methodLoaded(const SampleSetMethod& method)
{
    OnNewMethod();
    SetSampleSetMethod(&method, false, 0, 0, true);
}

bool CSampleTableView::OpenSampleSetMethod(const CString& name)
{
    std::unique_ptr<Method> method =
        MethodDlg(IDS_OPEN_SAMPLE_SET_METHOD, this).Open(Method::kSampleSetMethod, name);
    // The cast gives null both for a null method and for a method of another class, so one test
    // covers both. The object stays owned by the unique_ptr, and the pointer is valid only until
    // this function returns.
    const auto* lines = dynamic_cast<const SampleSetMethod*>(method.get());
    if (lines == nullptr)
        return false;
    methodLoaded(*lines);
    return true;
}

bool CSampleTableView::OpenSampleSetMethod(quint32 id)
{
    int status = 0;
    std::unique_ptr<Method> method = Method::FetchPoly(id, &status);
    const auto* lines = dynamic_cast<const SampleSetMethod*>(method.get());
    // The kind is tested besides the class, so a method that shares the class but has another kind
    // is refused. In that case the fetch may have left status at 0, and the message then falls
    // back to MODEL_WRONG_KIND.
    if (lines == nullptr || lines->Kind() != Method::kSampleSetMethod) {
        AfxMessageBoxFormat(IDS_SAMPLE_SET_METHOD_NOT_OPENED, MB_OK | MB_ICONEXCLAMATION, 0,
                            CString(ModelStatusText(status != 0 ? status : MODEL_WRONG_KIND)));
        return false;
    }
    methodLoaded(*lines);
    return true;
}

bool CSampleTableView::MayStore(const SampleSetMethod& method)
{
    const ProjectContext* context = ProjectContext::Current();
    // Storing a method that waives the run privilege takes that privilege itself. Without a
    // current project nobody can be shown to hold it, so such a method is refused, while one with
    // runWithoutPrivilege at 0 passes.
    return method.runWithoutPrivilege == 0 ||
           (context != nullptr && context->UserHasPrivilege(kRunPrivilege));
}

bool CSampleTableView::SaveSampleSetMethod(bool saveAs)
{
    if (!MayStore(m_method)) {
        AfxMessageBox(IDS_SAMPLE_SET_METHOD_NEEDS_RUN_PRIVILEGE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const MethodDlg dialog(IDS_SAVE_SAMPLE_SET_METHOD, this);
    if (!(saveAs ? dialog.SaveAs(m_method) : dialog.Save(m_method)))
        return false;
    // Reached only after a successful store. A refused or failed save returns earlier and keeps
    // m_modified, so SaveModified still knows of the unsaved changes.
    m_modified = false;
    Table().SetPrintTitle(Resources::format(IDS_SAMPLE_TABLE_TITLE, m_method.GetName()));
    UpdateTitle();
    tellDocumentsSampleSetsStored();
    return true;
}

bool CSampleTableView::SaveModified()
{
    // The callback saves through the same path as the Save command, so the privilege check holds
    // here too. OnFileNew and OnFileOpen replace the method only when this returns true.
    return MethodDlg(IDS_SAVE_SAMPLE_SET_METHOD, this).SaveModified(m_method.GetName(), m_modified, [this] {
        return SaveSampleSetMethod(false);
    });
}

void CSampleTableView::OnFileNew()
{
    if (!SaveModified())
        return;
    NewSampleSetMethod();
}

void CSampleTableView::OnFileOpen()
{
    if (SaveModified())
        OpenSampleSetMethod(CString());
}

void CSampleTableView::OnFileSave()
{
    SaveSampleSetMethod(false);
}

void CSampleTableView::OnFileSaveAs()
{
    SaveSampleSetMethod(true);
}

void CSampleTableView::OnUpdateFileCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((Table().GetStyle() & TableInteractor::TBS_EDIT) != 0);
}

BOOL CSampleTableView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CSampleTableView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // The printer lives from here until OnEndPrinting, and the print handlers between them rely on
    // it.
    m_printer = std::make_unique<TablePrinter>(Table());
    m_printer->OnBeginPrinting(pDC, pInfo);
}

void CSampleTableView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // The framework also calls this for drawing on the screen, where pInfo is null; that case goes
    // to the base view.
    if (m_printer != nullptr && pInfo != nullptr)
        m_printer->OnPrepareDC(pDC, pInfo);
    else
        TableView::OnPrepareDC(pDC, pInfo);
}

void CSampleTableView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer != nullptr)
        m_printer->OnPrint(pDC, pInfo);
}

void CSampleTableView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer != nullptr)
        m_printer->OnEndPrinting(pDC, pInfo);
    // Dropping the printer sends later OnPrepareDC calls back to the base view.
    m_printer.reset();
}
