/*
 * Picks an export method, from the list or by typing, and optionally one output file. The member
 * values go to the controls and come back through DoDataExchange, which also checks them on the
 * way back. List and name box follow each other: a change in one sets the other while m_filling is
 * up, so the second handler does not answer the first. Both then call UpdateStates, which greys
 * whatever the current entries make pointless.
 */
#include "ExportData.h"

#include "BrowseForFolder.h"
#include "DirectoryExists.h"
#include "ExportFileName.h"

#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ExportMeth.h>
#include <resources/Resources.h>
#include <resources/export_ids.h>

namespace {
// The destination controls, which follow the to-file switch.
constexpr int kDestinationControls[] = {IDC_EXPORT_FILE_LABEL, IDC_EXPORT_FILE_NAME, IDC_EXPORT_FOLDER_LABEL,
                                        IDC_EXPORT_FOLDER, IDC_EXPORT_BROWSE};
} // namespace

BEGIN_MESSAGE_MAP(ExportData, MDialog)
ON_LBN_SELCHANGE(IDC_EXPORT_METHOD_LIST, &ExportData::OnSelectMethod)
ON_EN_CHANGE(IDC_EXPORT_METHOD_NAME, &ExportData::OnMethodTyped)
ON_BN_CLICKED(IDC_EXPORT_TO_FILE, &ExportData::UpdateStates)
ON_BN_CLICKED(IDC_EXPORT_BROWSE, &ExportData::OnBrowse)
ON_BN_CLICKED(IDC_EXPORT_EDIT_METHOD, &ExportData::OnEditMethod)
END_MESSAGE_MAP()

ExportData::ExportData(CWnd* parent, const CString& project, int toFile, const CString& method,
                       const CString& fileName, const CString& folder)
    : MDialog(IDD_EXPORT_DATA, parent), m_toFile(toFile), m_fileName(fileName), m_folder(folder),
      m_method(method), m_project(project)
{
}

BOOL ExportData::OnInitDialog()
{
    // The base call must come first: its data exchange attaches m_list and fills the controls that
    // FillList and UpdateStates use.
    MDialog::OnInitDialog();
    FillList();
    UpdateStates();
    return TRUE;
}

void ExportData::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXPORT_METHOD_LIST, m_list);
    DDX_Text(pDX, IDC_EXPORT_METHOD_NAME, m_method);
    DDV_MaxChars(pDX, m_method, kMaxMethodName);
    DDX_Check(pDX, IDC_EXPORT_TO_FILE, m_toFile);
    DDX_Text(pDX, IDC_EXPORT_FILE_NAME, m_fileName);
    DDV_MaxChars(pDX, m_fileName, kMaxPath);
    DDX_Text(pDX, IDC_EXPORT_FOLDER, m_folder);
    DDV_MaxChars(pDX, m_folder, kMaxPath);
    if (!pDX->m_bSaveAndValidate)
        return;
    // From here on the members hold the new entries. Fail leaves by exception, so the first failed
    // check is the only one reported, and PrepareEditCtrl beforehand names the control to return
    // to.
    if (m_list.FindStringExact(-1, m_method) < 0) {
        pDX->PrepareEditCtrl(IDC_EXPORT_METHOD_NAME);
        AfxMessageBox(Resources::format(IDS_EXPORT_METHOD_UNKNOWN, m_method, m_project),
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // Without the one file the method's own destinations count, which its sheet has checked.
    if (!m_toFile)
        return;
    // With kMaxPath 252, a folder of 200 characters takes a file name of up to 52; 53 is refused.
    if (m_folder.GetLength() + m_fileName.GetLength() > kMaxPath) {
        pDX->PrepareEditCtrl(IDC_EXPORT_FILE_NAME);
        AfxMessageBox(Resources::format(IDS_EXPORT_PATH_TOO_LONG, kMaxPath), MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    if (!DirectoryExists(m_folder)) {
        pDX->PrepareEditCtrl(IDC_EXPORT_FOLDER);
        AfxMessageBox(Resources::format(IDS_EXPORT_FOLDER_MISSING, m_folder), MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    if (!IsExportFileNameClean(m_fileName)) {
        pDX->PrepareEditCtrl(IDC_EXPORT_FILE_NAME);
        AfxMessageBox(Resources::format(IDS_EXPORT_FILE_NAME_REFUSED, m_fileName),
                      MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void ExportData::FillList()
{
    std::vector<CString> names = m_names;
    // The flag, not an empty m_names, decides: a caller that gave an empty list gets an empty
    // list.
    if (!m_namesGiven)
        Method::Names(ExportMeth::kKind, names);
    m_filling = true;
    m_list.ResetContent();
    for (const CString& name : names)
        m_list.AddString(name);
    m_list.SetCurSel(m_method.IsEmpty() ? -1 : m_list.FindStringExact(-1, m_method));
    m_filling = false;
}

// Reads the controls, because the members lag behind until the next exchange. Without a name, OK
// and the file switch are grey, and so are the destinations even if the switch is still checked.
void ExportData::UpdateStates()
{
    CString method;
    GetDlgItemText(IDC_EXPORT_METHOD_NAME, method);
    const bool named = !method.IsEmpty();
    GetDlgItem(IDC_EXPORT_TO_FILE)->EnableWindow(named);
    GetDlgItem(IDOK)->EnableWindow(named);
    const bool toFile = named && IsDlgButtonChecked(IDC_EXPORT_TO_FILE);
    for (int id : kDestinationControls)
        GetDlgItem(id)->EnableWindow(toFile);
    GetDlgItem(IDC_EXPORT_EDIT_METHOD)->EnableWindow(m_editor != nullptr);
}

void ExportData::OnSelectMethod()
{
    const int index = m_list.GetCurSel();
    if (m_filling || index < 0)
        return;
    CString name;
    m_list.GetText(index, name);
    // Setting the text raises the edit's change message; the flag keeps OnMethodTyped from
    // answering it, so UpdateStates is called here instead.
    m_filling = true;
    SetDlgItemText(IDC_EXPORT_METHOD_NAME, name);
    m_filling = false;
    UpdateStates();
}

void ExportData::OnMethodTyped()
{
    if (m_filling)
        return;
    CString name;
    GetDlgItemText(IDC_EXPORT_METHOD_NAME, name);
    m_filling = true;
    // A name that matches no entry gives -1, which clears the selection, so the list does not go
    // on showing a method other than the typed one.
    m_list.SetCurSel(m_list.FindStringExact(-1, name));
    m_filling = false;
    UpdateStates();
}

void ExportData::OnBrowse()
{
    CString folder;
    GetDlgItemText(IDC_EXPORT_FOLDER, folder);
    // The choice goes into the control only; m_folder takes it at the next exchange.
    if (BrowseForFolder(Resources::string(IDS_EXPORT_CHOOSE_FOLDER), folder, this))
        SetDlgItemText(IDC_EXPORT_FOLDER, folder);
}

void ExportData::OnEditMethod()
{
    CWnd* button = GetDlgItem(IDC_EXPORT_EDIT_METHOD);
    button->EnableWindow(FALSE);
    // Only the name is fetched, without a full exchange, whose checks could refuse a half-filled
    // dialog. FillList needs it to select the method again.
    GetDlgItemText(IDC_EXPORT_METHOD_NAME, m_method);
    m_editor(m_method);
    FillList();
    UpdateStates();
    // The sheet took the keyboard from a button that was grey meanwhile: the dialog takes it back there.
    SetActiveWindow();
    GotoDlgCtrl(button);
}
