/*
 * Lets the user choose between a new report method and a new group. OnInitDialog fills the tree
 * and may select a preset kind. A selection change rebuilds m_chosen, and both selection changes
 * and radio clicks end in UpdateEnabling, which decides whether OK can be pressed. TakeDefinition
 * hands over a copy, so the result does not depend on the tree items.
 */
#include "CNewDlg.h"

#include <base/data/ProjectContext.h>
#include <base/ui/MImageList.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/report_ids.h>
#include <views/report/DrawDef.h>
#include <views/report/PgFactory.h>

IMPLEMENT_DYNAMIC(CNewDlg, MDialog)

BEGIN_MESSAGE_MAP(CNewDlg, MDialog)
ON_WM_DESTROY()
ON_NOTIFY(TVN_SELCHANGED, IDC_NEW_GROUP_TREE, &CNewDlg::OnSelChanged)
ON_BN_CLICKED(IDC_NEW_METHOD, &CNewDlg::OnChoice)
ON_BN_CLICKED(IDC_NEW_GROUP, &CNewDlg::OnChoice)
END_MESSAGE_MAP()

CNewDlg::CNewDlg(CWnd* parent, int presetType, bool noNewGroup)
    : MDialog(IDD_NEW_ITEM, parent), m_presetType(presetType),
      m_choice(presetType >= 0 && !noNewGroup ? kNewGroup : kNewMethod), m_noNewGroup(noNewGroup)
{
}

CNewDlg::~CNewDlg() = default;

// Ownership moves to the caller, so a second call returns null until another selection makes a new
// copy.
std::unique_ptr<DrawDef> CNewDlg::TakeDefinition()
{
    return std::move(m_chosen);
}

BOOL CNewDlg::OnInitDialog()
{
    const BOOL result = MDialog::OnInitDialog();
    kw::ui::SubclassDlgItem(m_tree, IDC_NEW_GROUP_TREE, *this);
    m_tree.SetImageList(MImageList::GetList(MImageList::Tree), TVSIL_NORMAL);
    // The built-in definitions and the project's stored ones.
    std::vector<DrawDef> stored;
    const ProjectContext* context = ProjectContext::Current();
    // Without a project or connection, or when loading fails, the list is emptied, so a partly
    // read result never reaches the tree.
    if (SqlConnection* connection = context != nullptr ? context->Connection() : nullptr;
        connection == nullptr || DrawDef::LoadAll(*connection, stored) != 0)
        stored.clear();
    PgFactory::PopulateDefTree(m_tree, stored);
    if (m_presetType >= 0) {
        // The first definition of the preset kind wins. Selecting it sends TVN_SELCHANGED, and
        // OnSelChanged then makes m_chosen.
        for (HTREEITEM item = PgFactory::FindNextItem(m_tree, nullptr); item != nullptr;
             item = PgFactory::FindNextItem(m_tree, item)) {
            const auto* definition = reinterpret_cast<const DrawDef*>(m_tree.GetItemData(item));
            if (definition != nullptr && definition->Type() == m_presetType) {
                m_tree.SelectItem(item);
                break;
            }
        }
    }
    if (m_noNewGroup) {
        if (CWnd* group = GetDlgItem(IDC_NEW_GROUP))
            group->EnableWindow(FALSE);
    }
    UpdateEnabling();
    return result;
}

void CNewDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_NEW_METHOD, m_choice);
    DDX_Check(pDX, IDC_NEW_USE_WIZARD, m_useWizard);
    if (pDX->m_bSaveAndValidate && m_noNewGroup)
        m_choice = kNewMethod;
}

void CNewDlg::OnDestroy()
{
    // Item data points to DrawDef objects, so the tree is cleared while its window and items still
    // exist.
    PgFactory::ClearDefTree(m_tree);
    MDialog::OnDestroy();
}

void CNewDlg::OnSelChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    // Reset first: an item without a definition must leave m_chosen null, which keeps OK disabled
    // for a group.
    m_chosen.reset();
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (const auto* definition = item != nullptr ? reinterpret_cast<const DrawDef*>(m_tree.GetItemData(item)) : nullptr) {
        CString untitled;
        untitled.LoadString(PgFactory::kUntitledName);
        m_chosen = std::make_unique<DrawDef>(untitled, definition->group);
    }
    UpdateEnabling();
}

void CNewDlg::OnChoice()
{
    UpdateData(TRUE);
    UpdateEnabling();
}

void CNewDlg::UpdateEnabling()
{
    // Read from the button, because OnSelChanged gets here without UpdateData and m_choice may lag
    // behind.
    const bool group = IsDlgButtonChecked(IDC_NEW_GROUP) != 0 && !m_noNewGroup;
    m_tree.EnableWindow(group);
    // No kind of group of this report engine has wizard pages: a new group goes straight to the page.
    if (CWnd* wizard = GetDlgItem(IDC_NEW_USE_WIZARD))
        wizard->EnableWindow(!group);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(!group || m_chosen != nullptr);
}
