#include "ExpMethFieldPage.h"

#include "ExpMethSheet.h"

#include <base/data/MailHandOff.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/export_ids.h>

BEGIN_MESSAGE_MAP(ExpMethFieldPage, ExpMethPage)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_BROWSE, &ExpMethFieldPage::OnBrowse)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_CHECK_RECIPIENTS, &ExpMethFieldPage::OnCheckRecipients)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_FILE, &ExpMethFieldPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_MAIL, &ExpMethFieldPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_HEADER, &ExpMethFieldPage::OnChange)
ON_EN_CHANGE(IDC_EXPMETH_FIELD_RECIPIENTS, &ExpMethFieldPage::OnSwitch)
ON_EN_CHANGE(IDC_EXPMETH_FIELD_FILE_NAME, &ExpMethFieldPage::OnChange)
ON_EN_CHANGE(IDC_EXPMETH_FIELD_FOLDER, &ExpMethFieldPage::OnChange)
ON_CBN_EDITCHANGE(IDC_EXPMETH_FIELD_DELIMITER, &ExpMethFieldPage::OnChange)
ON_CBN_SELCHANGE(IDC_EXPMETH_FIELD_DELIMITER, &ExpMethFieldPage::OnChange)
ON_CBN_EDITCHANGE(IDC_EXPMETH_FIELD_RECORD_DELIMITER, &ExpMethFieldPage::OnChange)
ON_CBN_SELCHANGE(IDC_EXPMETH_FIELD_RECORD_DELIMITER, &ExpMethFieldPage::OnChange)
ON_CBN_EDITCHANGE(IDC_EXPMETH_FIELD_QUALIFIER, &ExpMethFieldPage::OnChange)
ON_CBN_SELCHANGE(IDC_EXPMETH_FIELD_QUALIFIER, &ExpMethFieldPage::OnChange)
END_MESSAGE_MAP()

ExpMethFieldPage::ExpMethFieldPage() : ExpMethPage(IDD_EXPMETH_FIELD) {}

bool ExpMethFieldPage::PartSwitchedOn() const
{
    return IsDlgButtonChecked(IDC_EXPMETH_FIELD_FILE) || IsDlgButtonChecked(IDC_EXPMETH_FIELD_MAIL);
}

void ExpMethFieldPage::ExchangeSettings(CDataExchange* pDX, ExportMeth& method)
{
    const bool reading = pDX->m_bSaveAndValidate;
    DDX_Check(pDX, IDC_EXPMETH_FIELD_FILE, method.fieldToFile);
    DDX_Check(pDX, IDC_EXPMETH_FIELD_MAIL, method.fieldToMail);
    // Texts of an output that is off keep what was stored.
    if (!reading || method.fieldToFile)
        DDX_Text(pDX, IDC_EXPMETH_FIELD_FOLDER, method.fieldFolder);
    if (!reading || method.DoFieldExport())
        DDX_Text(pDX, IDC_EXPMETH_FIELD_FILE_NAME, method.fieldFileName);
    DDX_Text(pDX, IDC_EXPMETH_FIELD_RECIPIENTS, method.fieldRecipients);
    DDX_Check(pDX, IDC_EXPMETH_FIELD_HEADER, method.fieldHeader);
    DDX_CBString(pDX, IDC_EXPMETH_FIELD_DELIMITER, method.fieldDelimiter);
    DDX_CBString(pDX, IDC_EXPMETH_FIELD_RECORD_DELIMITER, method.fieldRecordDelimiter);
    DDX_CBString(pDX, IDC_EXPMETH_FIELD_QUALIFIER, method.fieldTextQualifier);
    if (reading && method.fieldToMail && method.fieldRecipients.IsEmpty()) {
        pDX->PrepareEditCtrl(IDC_EXPMETH_FIELD_RECIPIENTS);
        AfxMessageBox(IDS_EXPMETH_NO_RECIPIENTS, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void ExpMethFieldPage::UpdateStates()
{
    const bool toFile = IsDlgButtonChecked(IDC_EXPMETH_FIELD_FILE) != 0;
    const bool toMail = IsDlgButtonChecked(IDC_EXPMETH_FIELD_MAIL) != 0;
    Enable({IDC_EXPMETH_FIELD_FILE_NAME, IDC_EXPMETH_FIELD_DELIMITER, IDC_EXPMETH_FIELD_RECORD_DELIMITER,
            IDC_EXPMETH_FIELD_QUALIFIER, IDC_EXPMETH_FIELD_HEADER},
           toFile || toMail);
    Enable({IDC_EXPMETH_FIELD_FOLDER, IDC_EXPMETH_FIELD_BROWSE}, toFile);
    CString list;
    GetDlgItemText(IDC_EXPMETH_FIELD_RECIPIENTS, list);
    Enable({IDC_EXPMETH_FIELD_RECIPIENTS}, toMail);
    Enable({IDC_EXPMETH_FIELD_CHECK_RECIPIENTS}, toMail && IsMailInstalled() && !list.IsEmpty());
}

void ExpMethFieldPage::OnBrowse()
{
    Browse(IDC_EXPMETH_FIELD_FOLDER);
}

void ExpMethFieldPage::OnCheckRecipients()
{
    CheckRecipients(IDC_EXPMETH_FIELD_RECIPIENTS);
}

void ExpMethFieldPage::FillChoices()
{
    FillCombo(IDC_EXPMETH_FIELD_DELIMITER, {"[tab]", ";", ",", "[space]"});
    FillCombo(IDC_EXPMETH_FIELD_RECORD_DELIMITER, {"[cr][lf]", "[lf]", "[cr]"});
    FillCombo(IDC_EXPMETH_FIELD_QUALIFIER, {"\"", "'"});
}
