/*
 * Lets the user load a report template into the document or store the document's method as one.
 * m_loadName and m_storeName mirror the two combo boxes: OnCommand updates them on each choice or
 * edit, and UpdateEnabling derives the buttons' state from them. A click on a button reads its box
 * again before RptTemplates fetches or stores. After a fetch, successful or not, both boxes go
 * back to the name of the document's method; after a successful store the lists are filled again.
 */
#include "CPSDefMth.h"

#include "CRptDoc.h"
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ModelStatus.h>
#include <model/data/RptMethod.h>
#include <model/data/RptTemplates.h>
#include <resources/Resources.h>
#include <resources/report_ids.h>

IMPLEMENT_DYNAMIC(CPSDefMth, MPropertyPage)

namespace {

// The text a combo box of the page holds now; after a choice from its list, the chosen entry.
CString defMthComboText(CWnd& page, UINT id, bool chosen)
{
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(id));
    if (combo == nullptr)
        return CString();
    CString text;
    // At CBN_SELCHANGE the edit part still holds the old text, so the choice is read from the
    // list. GetCurSel is -1 when nothing is selected, and then the edit text serves.
    if (chosen && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    else
        text = combo->GetWindowTextValue();
    return text;
}

} // namespace

CPSDefMth::CPSDefMth(CRptDoc& document) : MPropertyPage(IDD_DEFAULTS_TEMPLATES), m_document(document) {}

BOOL CPSDefMth::OnInitDialog()
{
    const BOOL result = MPropertyPage::OnInitDialog();
    FillNames();
    SelectDocumentMethod();
    return result;
}

void CPSDefMth::FillNames()
{
    std::vector<CString> names;
    const ProjectContext* context = ProjectContext::Current();
    // No project or a failed query counts as no templates: both lists end up empty and the message
    // below appears.
    if (context == nullptr || RptTemplates::Names(*context, names) != 0)
        names.clear();
    for (UINT id : {UINT(IDC_TEMPLATES_LOAD_NAME), UINT(IDC_TEMPLATES_STORE_NAME)}) {
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id))) {
            combo->ResetContent();
            for (const CString& name : names)
                combo->AddString(name);
        }
    }
    if (names.empty())
        AfxMessageBox(Resources::format(IDS_TEMPLATES_NONE, Environment::GetProductName()), MB_OK | MB_ICONINFORMATION);
}

void CPSDefMth::SelectDocumentMethod()
{
    m_loadName = m_storeName = m_document.GetMethod().GetName();
    UpdateData(FALSE);
    // Reading back leaves the names as the boxes hold them, which UpdateEnabling then goes by.
    UpdateData(TRUE);
    UpdateEnabling();
}

void CPSDefMth::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    DDX_CBStringExact(pDX, IDC_TEMPLATES_LOAD_NAME, m_loadName);
    DDX_CBStringExact(pDX, IDC_TEMPLATES_STORE_NAME, m_storeName);
}

BOOL CPSDefMth::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == IDC_TEMPLATES_LOAD_NAME || id == IDC_TEMPLATES_STORE_NAME) &&
        (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) {
        (id == IDC_TEMPLATES_LOAD_NAME ? m_loadName : m_storeName) = defMthComboText(*this, id, code == CBN_SELCHANGE);
        UpdateEnabling();
    } else if (id == IDC_TEMPLATES_LOAD && code == BN_CLICKED) {
        LoadTemplate();
    } else if (id == IDC_TEMPLATES_STORE && code == BN_CLICKED) {
        StoreTemplate();
    }
    return MPropertyPage::OnCommand(wParam, lParam);
}

void CPSDefMth::UpdateEnabling()
{
    const ProjectContext* context = ProjectContext::Current();
    // Loading needs only a name here; storing also needs a current project and the right to store.
    const bool mayStore = context != nullptr && context->UserHasPrivilege(RptTemplates::kStoreRight);
    if (CWnd* load = GetDlgItem(IDC_TEMPLATES_LOAD))
        load->EnableWindow(!m_loadName.IsEmpty());
    if (CWnd* store = GetDlgItem(IDC_TEMPLATES_STORE))
        store->EnableWindow(!m_storeName.IsEmpty() && mayStore);
}

bool CPSDefMth::LoadTemplate()
{
    const ProjectContext* context = ProjectContext::Current();
    m_loadName = defMthComboText(*this, IDC_TEMPLATES_LOAD_NAME, false);
    if (context == nullptr || m_loadName.IsEmpty())
        return false;
    int rc = 0;
    std::unique_ptr<RptMethod> method = RptTemplates::Fetch(*context, m_loadName, &rc);
    // A name the project's options hide is no template of this project.
    if (method == nullptr || !RptTemplates::IsOffered(m_loadName, *context)) {
        AfxMessageBox(Resources::format(IDS_TEMPLATES_NOT_FOUND, m_loadName), MB_OK | MB_ICONEXCLAMATION);
        SelectDocumentMethod();
        return false;
    }
    // A result of 0 means the document kept its method. The boxes then show that method's name
    // again, not the one asked for.
    const bool loaded = m_document.ReplaceMethod(std::move(method)) != 0;
    SelectDocumentMethod();
    return loaded;
}

bool CPSDefMth::StoreTemplate()
{
    const ProjectContext* context = ProjectContext::Current();
    m_storeName = defMthComboText(*this, IDC_TEMPLATES_STORE_NAME, false);
    if (context == nullptr || m_storeName.IsEmpty())
        return false;
    // What is stored is the editor's method, so pending changes are saved first, and a save that
    // does not succeed stops the store.
    if (m_document.IsModified() && !m_document.SaveMethod())
        return false;
    if (const int rc = RptTemplates::Store(*context, m_document.GetMethod(), m_storeName); rc != 0) {
        AfxMessageBox(Resources::format(IDS_TEMPLATES_STORE_FAILED, m_storeName, CString(ModelStatusText(rc))),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Filling the lists empties the boxes, so the name is kept and written back. The refill brings
    // a new name into both lists.
    const CString stored = m_storeName;
    FillNames();
    m_storeName = stored;
    UpdateData(FALSE);
    UpdateEnabling();
    return true;
}
