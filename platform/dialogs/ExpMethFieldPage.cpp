/*
 * Edits the field part of an export method, through the frame that ExpMethPage supplies. Opening
 * and refreshing the page copy the method into the controls, and reading it copies them back, both
 * through ExchangeSettings, which can refuse the read when mail has no recipient. Between those
 * moments the method lags behind the screen, so UpdateStates and PartSwitchedOn ask the buttons
 * themselves. The field groups are also handed to the sheet's field chooser.
 */
#include "ExpMethFieldPage.h"

#include "ExpMethSheet.h"

#include <base/data/MailHandOff.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ChromDB.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <resources/Resources.h>
#include <resources/export_ids.h>

// Controls that UpdateStates looks at report to OnSwitch, the others to OnChange, which just marks
// the sheet modified. The typed recipients go to OnSwitch although they are a text, because the
// check button depends on whether that text is empty.
BEGIN_MESSAGE_MAP(ExpMethFieldPage, ExpMethPage)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_BROWSE, &ExpMethFieldPage::OnBrowse)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_CHECK_RECIPIENTS, &ExpMethFieldPage::OnCheckRecipients)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_CHOOSE_FIELD, &ExpMethFieldPage::OnChooseField)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_TYPED_RECIPIENTS, &ExpMethFieldPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_RECIPIENT_FROM_FIELD, &ExpMethFieldPage::OnSwitch)
ON_EN_CHANGE(IDC_EXPMETH_FIELD_RECIPIENT_FIELD, &ExpMethFieldPage::OnChange)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_FILE, &ExpMethFieldPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_MAIL, &ExpMethFieldPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_HEADER, &ExpMethFieldPage::OnChange)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_USE_LIST, &ExpMethFieldPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_ADD, &ExpMethFieldPage::OnAddField)
ON_BN_CLICKED(IDC_EXPMETH_FIELD_REMOVE, &ExpMethFieldPage::OnRemoveField)
ON_NOTIFY(NM_DBLCLK, IDC_EXPMETH_FIELD_TREE, &ExpMethFieldPage::OnTreeDoubleClick)
ON_NOTIFY(TVN_SELCHANGED, IDC_EXPMETH_FIELD_TREE, &ExpMethFieldPage::OnTreeSelChanged)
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

// Looks at the buttons and not at the method, so the summary text follows a click before the page
// is read.
bool ExpMethFieldPage::PartSwitchedOn() const
{
    return IsDlgButtonChecked(IDC_EXPMETH_FIELD_FILE) || IsDlgButtonChecked(IDC_EXPMETH_FIELD_MAIL);
}

// Runs in both directions. The two delimiters arrive here as tokens, because DoDataExchange of the
// base converts them before and after this call.
void ExpMethFieldPage::ExchangeSettings(CDataExchange* pDX, ExportMeth& method)
{
    // True when the controls are copied into the method, false when the method is shown.
    const bool reading = pDX->m_bSaveAndValidate;
    // The two switches are exchanged first: on reading, the conditions below already need their
    // new values.
    DDX_Check(pDX, IDC_EXPMETH_FIELD_FILE, method.fieldToFile);
    DDX_Check(pDX, IDC_EXPMETH_FIELD_MAIL, method.fieldToMail);
    // Texts of an output that is off keep what was stored.
    if (!reading || method.fieldToFile)
        DDX_Text(pDX, IDC_EXPMETH_FIELD_FOLDER, method.fieldFolder);
    // The file name serves the file and the mail alike, so it is read when the part is on by
    // either switch, while the folder needs the file switch.
    if (!reading || method.DoFieldExport())
        DDX_Text(pDX, IDC_EXPMETH_FIELD_FILE_NAME, method.fieldFileName);
    DDX_Text(pDX, IDC_EXPMETH_FIELD_RECIPIENTS, method.fieldRecipients);
    // The radio group is exchanged as the index of its checked button, counted from the
    // typed-recipients button as 0. ExportMeth::kRecipientField is compared with that index below,
    // so the order of the buttons matters.
    DDX_Radio(pDX, IDC_EXPMETH_FIELD_TYPED_RECIPIENTS, method.fieldRecipientsFrom);
    DDX_Text(pDX, IDC_EXPMETH_FIELD_RECIPIENT_FIELD, method.fieldRecipientField);
    DDX_Check(pDX, IDC_EXPMETH_FIELD_HEADER, method.fieldHeader);
    DDX_Check(pDX, IDC_EXPMETH_FIELD_USE_LIST, method.fieldUseList);
    DDX_Check(pDX, IDC_EXPMETH_FIELD_USE_LAYOUT, method.fieldUseLayout);
    DDX_CBString(pDX, IDC_EXPMETH_FIELD_DELIMITER, method.fieldDelimiter);
    DDX_CBString(pDX, IDC_EXPMETH_FIELD_RECORD_DELIMITER, method.fieldRecordDelimiter);
    DDX_CBString(pDX, IDC_EXPMETH_FIELD_QUALIFIER, method.fieldTextQualifier);
    // The recipient checks apply when reading with mail on; showing a method without recipients
    // must not raise a message. The method has taken the page's values by now and keeps them even
    // if a check fails.
    if (!reading || !method.fieldToMail)
        return;
    const bool fromField = method.fieldRecipientsFrom == ExportMeth::kRecipientField;
    if (!fromField && method.fieldRecipients.IsEmpty()) {
        // Names the edit that gets the focus when the exchange fails. The message has to come
        // before Fail, which leaves this method by an exception.
        pDX->PrepareEditCtrl(IDC_EXPMETH_FIELD_RECIPIENTS);
        AfxMessageBox(IDS_EXPMETH_NO_RECIPIENTS, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    if (fromField && method.fieldRecipientField.IsEmpty()) {
        pDX->PrepareEditCtrl(IDC_EXPMETH_FIELD_RECIPIENT_FIELD);
        AfxMessageBox(IDS_EXPMETH_NO_RECIPIENT_FIELD, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

// Sets what can be used from the current buttons. With mail on and file off, for example, the file
// name and the delimiters are enabled, the folder and its browse button are not.
void ExpMethFieldPage::UpdateStates()
{
    const bool toFile = IsDlgButtonChecked(IDC_EXPMETH_FIELD_FILE) != 0;
    const bool toMail = IsDlgButtonChecked(IDC_EXPMETH_FIELD_MAIL) != 0;
    Enable({IDC_EXPMETH_FIELD_FILE_NAME, IDC_EXPMETH_FIELD_DELIMITER, IDC_EXPMETH_FIELD_RECORD_DELIMITER,
            IDC_EXPMETH_FIELD_QUALIFIER, IDC_EXPMETH_FIELD_HEADER, IDC_EXPMETH_FIELD_USE_LIST},
           toFile || toMail);
    // The list needs its own switch as well as an output. The base remembers the result and
    // applies it to the add and remove buttons too.
    EnableFieldList((toFile || toMail) && IsDlgButtonChecked(IDC_EXPMETH_FIELD_USE_LIST) != 0);
    Enable({IDC_EXPMETH_FIELD_FOLDER, IDC_EXPMETH_FIELD_BROWSE}, toFile);
    CString list;
    GetDlgItemText(IDC_EXPMETH_FIELD_RECIPIENTS, list);
    const bool fromField = IsDlgButtonChecked(IDC_EXPMETH_FIELD_RECIPIENT_FROM_FIELD) != 0;
    Enable({IDC_EXPMETH_FIELD_TYPED_RECIPIENTS, IDC_EXPMETH_FIELD_RECIPIENT_FROM_FIELD}, toMail);
    // The typed list and the recipient field exclude each other: with mail on exactly one of these
    // two groups is enabled, with mail off neither.
    Enable({IDC_EXPMETH_FIELD_RECIPIENTS}, toMail && !fromField);
    Enable({IDC_EXPMETH_FIELD_RECIPIENT_FIELD, IDC_EXPMETH_FIELD_CHOOSE_FIELD}, toMail && fromField);
    // The check button also needs installed mail and some text, since ValidateMailRecipients would
    // return without a word otherwise.
    Enable({IDC_EXPMETH_FIELD_CHECK_RECIPIENTS}, toMail && IsMailInstalled() && !list.IsEmpty());
    // Table layouts belong to the report window: until it exists their commands stay off and say why.
    Enable({IDC_EXPMETH_FIELD_USE_LAYOUT, IDC_EXPMETH_FIELD_OPEN_LAYOUT, IDC_EXPMETH_FIELD_EDIT_LAYOUT},
           false);
    SetDlgItemText(IDC_EXPMETH_FIELD_LAYOUT_PREVIEW, Resources::string(IDS_EXPMETH_LAYOUTS_NOT_BUILT));
}

void ExpMethFieldPage::OnBrowse()
{
    Browse(IDC_EXPMETH_FIELD_FOLDER);
}

// Puts the chosen name into the edit; the method gets it at the next read. A cancelled choice
// changes nothing and does not mark the sheet modified.
void ExpMethFieldPage::OnChooseField()
{
    CString name;
    if (Sheet()->ChooseField(name) != IDOK)
        return;
    SetDlgItemText(IDC_EXPMETH_FIELD_RECIPIENT_FIELD, name);
    Sheet()->SetModified();
}

void ExpMethFieldPage::OnCheckRecipients()
{
    CheckRecipients(IDC_EXPMETH_FIELD_RECIPIENTS);
}

// Called by the base before the first exchange, so that the stored texts meet filled lists. The
// delimiters are offered as tokens, the qualifier as the plain character, because Delimiters does
// not include it in the conversion.
void ExpMethFieldPage::FillChoices()
{
    FillCombo(IDC_EXPMETH_FIELD_DELIMITER, {"[tab]", ";", ",", "[space]"});
    FillCombo(IDC_EXPMETH_FIELD_RECORD_DELIMITER, {"[cr][lf]", "[lf]", "[cr]"});
    FillCombo(IDC_EXPMETH_FIELD_QUALIFIER, {"\"", "'"});
}

// The values follow the order of the FieldListControls members: tree, table, add, remove.
ExpMethPage::FieldListControls ExpMethFieldPage::FieldListIds() const
{
    return {IDC_EXPMETH_FIELD_TREE, IDC_EXPMETH_FIELD_TABLE, IDC_EXPMETH_FIELD_ADD, IDC_EXPMETH_FIELD_REMOVE};
}

std::vector<RptFieldTree::Group> ExpMethFieldPage::FieldGroups() const
{
    return Groups();
}

// Static, so that ExpMethSheet::ChooseField can offer the same groups without going through a page
// object.
std::vector<RptFieldTree::Group> ExpMethFieldPage::Groups()
{
    return {{Resources::string(IDS_EXPORT_GROUP_CHANNELS), ChromDB::GetFieldDefs()},
            {Resources::string(IDS_EXPORT_GROUP_RESULTS), Result::GetFieldDefs()},
            {Resources::string(IDS_EXPORT_GROUP_RESULT_SETS), ResultSet::GetFieldDefs()}};
}
