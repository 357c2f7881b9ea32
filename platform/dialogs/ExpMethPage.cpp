/*
 * Runs the common life of an export method page: it ties the page to its sheet, binds the field
 * tree and table, and moves settings between controls and method. The derived page supplies
 * control ids, the field list and the exchange of its own settings, which are called from here at
 * fixed points. The sheet pointer is set in OnInitDialog, and the exchange and the change handlers
 * rely on it. The field table works directly on the method's list, whereas the other settings wait
 * for a data exchange.
 */
#include "ExpMethPage.h"

#include "BrowseForFolder.h"
#include "DelimiterTokens.h"
#include "ExpMethSheet.h"
#include "ExportFieldRules.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CEdit.h>
#include <resources/Resources.h>
#include <resources/export_ids.h>

ExpMethPage::ExpMethPage(UINT nIDTemplate) : MPropertyPage(nIDTemplate)
{
    // The templates hold table placeholders the pages' field tables take the place of.
    TableControl::Register();
}

// The order matters: the sheet, the tree, the table and the combo choices must be ready before the
// base call, whose first data exchange goes through DoDataExchange. UpdateStates comes last
// because it reads the buttons which that exchange has set.
BOOL ExpMethPage::OnInitDialog()
{
    m_sheet = dynamic_cast<ExpMethSheet*>(GetSheet());
    // Outside an ExpMethSheet there is no method to show. The base call is skipped as well, since
    // the exchange would use the null pointer.
    if (m_sheet == nullptr)
        return TRUE;
    // The sheet places its pages below the tabs, not knowing of the menu bar above them.
    const QRect place = GetWidget()->geometry();
    MoveWindow(place.x(), place.y() + m_sheet->MenuBarHeight(), place.width(), place.height());
    const FieldListControls ids = FieldListIds();
    m_tree.SubclassTree(*this, ids.tree);
    m_tree.InitFields(FieldGroups());
    m_table.ReclassTable(*this, ids.table);
    // The table gets the address of the list inside the sheet's method. ExpMethSheet::TakeMethod
    // assigns into that same object, so the address stays valid and Refresh just has to reload the
    // table.
    m_table.SetFieldList(
        &Fields(m_sheet->Method()), [this] { m_sheet->SetModified(); }, [this] { updateFieldButtons(); });
    FillChoices();
    MPropertyPage::OnInitDialog();
    UpdateStates();
    return TRUE;
}

void ExpMethPage::Refresh()
{
    // A page that has no window yet needs nothing: OnInitDialog will fill it from the method
    // current by then.
    if (GetSafeHwnd() == nullptr)
        return;
    UpdateData(FALSE);
    m_table.Reload();
    UpdateStates();
    m_sheet->SetSummaryText(GetDlgItem(IDC_EXPMETH_SUMMARY));
}

void ExpMethPage::EnableFieldList(bool enable)
{
    // Stored before the buttons are updated, because updateFieldButtons reads it.
    m_fieldListOn = enable;
    const FieldListControls ids = FieldListIds();
    Enable({ids.tree, ids.table}, enable);
    updateFieldButtons();
}

void ExpMethPage::updateFieldButtons()
{
    if (m_sheet == nullptr || GetSafeHwnd() == nullptr)
        return;
    const FieldListControls ids = FieldListIds();
    // Both buttons need the list to be on and a selection of their own: the tree's for add, the
    // table's for remove.
    Enable({ids.add}, m_fieldListOn && m_tree.GetSelectedField() != nullptr);
    Enable({ids.remove}, m_fieldListOn && !m_table.Table().GetSelectedRows().empty());
}

bool ExpMethPage::AddSelectedField()
{
    const FieldSum* field = m_tree.GetSelectedField();
    if (m_sheet == nullptr || field == nullptr)
        return false;
    // The field is added with its own type and summary function; the position -1 stands for the
    // end of the list.
    m_table.InsertFields(-1, {{field->GetName(), field->type, field->function}});
    return true;
}

void ExpMethPage::OnAddField()
{
    AddSelectedField();
}

void ExpMethPage::OnRemoveField()
{
    m_table.RemoveSelectedFields();
    // The removed rows were the selected ones, so the remove button has to be judged again.
    updateFieldButtons();
}

// A nonzero result tells the tree to skip its own handling of the double click. With the list off,
// or no field selected, the result is 0 and a group folds as usual.
void ExpMethPage::OnTreeDoubleClick(NMHDR*, LRESULT* result)
{
    *result = m_fieldListOn && AddSelectedField() ? 1 : 0;
}

void ExpMethPage::OnTreeSelChanged(NMHDR*, LRESULT* result)
{
    updateFieldButtons();
    *result = 0;
}

BOOL ExpMethPage::OnSetActive()
{
    if (m_sheet == nullptr || !MPropertyPage::OnSetActive())
        return FALSE;
    // The switches may have changed on the other page since this one was last shown.
    m_sheet->SetSummaryText(GetDlgItem(IDC_EXPMETH_SUMMARY));
    return TRUE;
}

BOOL ExpMethPage::OnKillActive()
{
    if (m_sheet == nullptr || !MPropertyPage::OnKillActive())
        return FALSE;
    CString field;
    // Gives 0 when the list is acceptable, otherwise the id of the message to show, with the
    // field's name filled in for it. Returning FALSE then keeps the person on this page.
    const int message = CheckSummaryFunctions(Fields(m_sheet->Method()), field);
    if (message == 0)
        return TRUE;
    AfxMessageBox(Resources::format(kw::res::StringId(message), field), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void ExpMethPage::DoDataExchange(CDataExchange* pDX)
{
    MPropertyPage::DoDataExchange(pDX);
    ExportMeth& method = m_sheet->Method();
    // These point into the method itself, so the conversion changes its texts for the time of the
    // exchange. A stored tab, for instance, becomes [tab], is exchanged in that form and becomes a
    // tab again.
    auto [delimiter, recordDelimiter] = Delimiters(method);
    // The method keeps characters; the person sees and types tokens.
    ConvertDelimiterTokens(DelimiterDirection::ToTokens, *delimiter);
    ConvertDelimiterTokens(DelimiterDirection::ToTokens, *recordDelimiter);
    try {
        ExchangeSettings(pDX, method);
    } catch (...) {
        // A failed check leaves ExchangeSettings by an exception. The texts must be turned back
        // first, or the method would keep tokens in place of characters; the exception then goes
        // on to end the exchange.
        ConvertDelimiterTokens(DelimiterDirection::ToCharacters, *delimiter);
        ConvertDelimiterTokens(DelimiterDirection::ToCharacters, *recordDelimiter);
        throw;
    }
    ConvertDelimiterTokens(DelimiterDirection::ToCharacters, *delimiter);
    ConvertDelimiterTokens(DelimiterDirection::ToCharacters, *recordDelimiter);
}

// The states and the summary are taken from the controls, so no data exchange is needed here.
void ExpMethPage::OnSwitch()
{
    m_sheet->SetModified();
    UpdateStates();
    m_sheet->SetSummaryText(GetDlgItem(IDC_EXPMETH_SUMMARY));
}

void ExpMethPage::OnChange()
{
    m_sheet->SetModified();
}

void ExpMethPage::CheckRecipients(int editId)
{
    CString list;
    GetDlgItemText(editId, list);
    // The edit is passed along so that a wrong entry can be selected in it.
    ExpMethSheet::ValidateMailRecipients(list, static_cast<CEdit*>(GetDlgItem(editId)));
}

void ExpMethPage::Browse(int editId)
{
    CString folder;
    GetDlgItemText(editId, folder);
    // The folder goes in as the starting choice and comes back as the chosen one.
    if (BrowseForFolder(Resources::string(IDS_EXPORT_CHOOSE_FOLDER), folder, this)) {
        SetDlgItemText(editId, folder);
        m_sheet->SetModified();
    }
}

// Each id must belong to a control of the page, as the window found is used directly.
void ExpMethPage::Enable(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        GetDlgItem(id)->EnableWindow(enable);
}

void ExpMethPage::FillCombo(int id, std::initializer_list<const char*> choices)
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    for (const char* choice : choices)
        combo->AddString(choice);
}
