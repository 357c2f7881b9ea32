/*
 * Edits the raw-data part of an export method, which has several outputs, each with a file switch,
 * a mail switch and a folder. One table of control ids drives the loops over these outputs, and
 * its row number is also the index into the method's arrays. The base page calls ExchangeSettings
 * to move values either way and UpdateStates after a switch. The file name, recipients and text
 * format are shared by the outputs, so their handling depends on combinations of switches.
 */
#include "ExpMethRawPage.h"

#include "BrowseForFolder.h"
#include "ExpMethSheet.h"

#include <array>
#include <base/data/MailHandOff.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ChromDB.h>
#include <resources/Resources.h>
#include <resources/export_ids.h>

namespace {
// The control ids of one output.
struct RawOutputControls
{
    int toFile;
    int toMail;
    int folder;
    int browse;
};

// Row i belongs to rawToFile[i], rawToMail[i] and RawFolder(i) of the method, and the browse
// handlers pass 0, 1 and 2 as row numbers. Rows can therefore not be reordered on their own.
const std::array<RawOutputControls, ExportMeth::kRawOutputs> kOutputs = {{
    {IDC_EXPMETH_RAW_FILE1, IDC_EXPMETH_RAW_MAIL1, IDC_EXPMETH_RAW_FOLDER1, IDC_EXPMETH_RAW_BROWSE1},
    {IDC_EXPMETH_RAW_FILE2, IDC_EXPMETH_RAW_MAIL2, IDC_EXPMETH_RAW_FOLDER2, IDC_EXPMETH_RAW_BROWSE2},
    {IDC_EXPMETH_RAW_FILE3, IDC_EXPMETH_RAW_MAIL3, IDC_EXPMETH_RAW_FOLDER3, IDC_EXPMETH_RAW_BROWSE3},
}};

// Turns the button state into a bool; a state other than 0 counts as on.
bool Checked(const CWnd& page, int id)
{
    return page.IsDlgButtonChecked(id) != 0;
}
} // namespace

// The file and mail switches and the recipients go to OnSwitch because UpdateStates depends on
// them. The remaining settings enable nothing and go to OnChange.
BEGIN_MESSAGE_MAP(ExpMethRawPage, ExpMethPage)
ON_BN_CLICKED(IDC_EXPMETH_RAW_BROWSE1, &ExpMethRawPage::OnBrowse1)
ON_BN_CLICKED(IDC_EXPMETH_RAW_BROWSE2, &ExpMethRawPage::OnBrowse2)
ON_BN_CLICKED(IDC_EXPMETH_RAW_BROWSE3, &ExpMethRawPage::OnBrowse3)
ON_BN_CLICKED(IDC_EXPMETH_RAW_CHECK_RECIPIENTS, &ExpMethRawPage::OnCheckRecipients)
ON_BN_CLICKED(IDC_EXPMETH_RAW_FILE1, &ExpMethRawPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_RAW_FILE2, &ExpMethRawPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_RAW_FILE3, &ExpMethRawPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_RAW_MAIL1, &ExpMethRawPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_RAW_MAIL2, &ExpMethRawPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_RAW_MAIL3, &ExpMethRawPage::OnSwitch)
ON_BN_CLICKED(IDC_EXPMETH_RAW_HEADER, &ExpMethRawPage::OnChange)
ON_BN_CLICKED(IDC_EXPMETH_RAW_ADD, &ExpMethRawPage::OnAddField)
ON_BN_CLICKED(IDC_EXPMETH_RAW_REMOVE, &ExpMethRawPage::OnRemoveField)
ON_NOTIFY(NM_DBLCLK, IDC_EXPMETH_RAW_TREE, &ExpMethRawPage::OnTreeDoubleClick)
ON_NOTIFY(TVN_SELCHANGED, IDC_EXPMETH_RAW_TREE, &ExpMethRawPage::OnTreeSelChanged)
ON_EN_CHANGE(IDC_EXPMETH_RAW_RECIPIENTS, &ExpMethRawPage::OnSwitch)
ON_EN_CHANGE(IDC_EXPMETH_RAW_FILE_NAME, &ExpMethRawPage::OnChange)
ON_EN_CHANGE(IDC_EXPMETH_RAW_FOLDER1, &ExpMethRawPage::OnChange)
ON_EN_CHANGE(IDC_EXPMETH_RAW_FOLDER2, &ExpMethRawPage::OnChange)
ON_EN_CHANGE(IDC_EXPMETH_RAW_FOLDER3, &ExpMethRawPage::OnChange)
ON_CBN_EDITCHANGE(IDC_EXPMETH_RAW_DELIMITER, &ExpMethRawPage::OnChange)
ON_CBN_SELCHANGE(IDC_EXPMETH_RAW_DELIMITER, &ExpMethRawPage::OnChange)
ON_CBN_EDITCHANGE(IDC_EXPMETH_RAW_RECORD_DELIMITER, &ExpMethRawPage::OnChange)
ON_CBN_SELCHANGE(IDC_EXPMETH_RAW_RECORD_DELIMITER, &ExpMethRawPage::OnChange)
ON_CBN_EDITCHANGE(IDC_EXPMETH_RAW_DECIMAL_POINT, &ExpMethRawPage::OnChange)
ON_CBN_SELCHANGE(IDC_EXPMETH_RAW_DECIMAL_POINT, &ExpMethRawPage::OnChange)
END_MESSAGE_MAP()

ExpMethRawPage::ExpMethRawPage() : ExpMethPage(IDD_EXPMETH_RAW) {}

// One switch of one output is enough. The buttons are asked, so the answer can be ahead of the
// method.
bool ExpMethRawPage::PartSwitchedOn() const
{
    for (const RawOutputControls& o : kOutputs) {
        if (Checked(*this, o.toFile) || Checked(*this, o.toMail))
            return true;
    }
    return false;
}

// Copies the settings in the direction pDX gives. The delimiters are tokens during this call,
// while the decimal point is exchanged as it stands.
void ExpMethRawPage::ExchangeSettings(CDataExchange* pDX, ExportMeth& method)
{
    const bool reading = pDX->m_bSaveAndValidate;
    // The switches of an output come before its folder. If output 1 is off and output 2 goes to a
    // file, reading keeps the stored folder of the first and takes the typed folder of the second.
    for (int i = 0; i < ExportMeth::kRawOutputs; ++i) {
        DDX_Check(pDX, kOutputs[i].toFile, method.rawToFile[i]);
        DDX_Check(pDX, kOutputs[i].toMail, method.rawToMail[i]);
        // A folder of an output that is off keeps what was stored.
        if (!reading || Checked(*this, kOutputs[i].toFile))
            DDX_Text(pDX, kOutputs[i].folder, method.RawFolder(i));
    }
    // One file name serves the whole part, so it is read as soon as one switch is on, and stays as
    // stored when the part is off.
    if (!reading || PartSwitchedOn())
        DDX_Text(pDX, IDC_EXPMETH_RAW_FILE_NAME, method.rawFileName);
    DDX_Text(pDX, IDC_EXPMETH_RAW_RECIPIENTS, method.rawRecipients);
    DDX_Check(pDX, IDC_EXPMETH_RAW_HEADER, method.rawHeader);
    DDX_CBString(pDX, IDC_EXPMETH_RAW_DELIMITER, method.rawDelimiter);
    DDX_CBString(pDX, IDC_EXPMETH_RAW_RECORD_DELIMITER, method.rawRecordDelimiter);
    DDX_CBString(pDX, IDC_EXPMETH_RAW_DECIMAL_POINT, method.rawDecimalPoint);
    // Evaluated after the loop, so on reading it sees the switches just taken from the page.
    const bool anyMail =
        std::any_of(std::begin(method.rawToMail), std::end(method.rawToMail), [](int m) { return m != 0; });
    // A single mail switch is enough to require recipients. Showing a method skips the check, so
    // an incomplete one can still be opened and completed.
    if (reading && anyMail && method.rawRecipients.IsEmpty()) {
        // Chooses the edit that Fail returns to. Fail throws, so the message must be shown before
        // it.
        pDX->PrepareEditCtrl(IDC_EXPMETH_RAW_RECIPIENTS);
        AfxMessageBox(IDS_EXPMETH_NO_RECIPIENTS, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

// Works from the buttons, because the method still holds the values of the last exchange when a
// switch is clicked.
void ExpMethRawPage::UpdateStates()
{
    // The text format and the field list follow the first output, whether it goes to a file or by
    // mail. With just the second or third output on, they stay disabled.
    const bool first = Checked(*this, IDC_EXPMETH_RAW_FILE1) || Checked(*this, IDC_EXPMETH_RAW_MAIL1);
    Enable({IDC_EXPMETH_RAW_DELIMITER, IDC_EXPMETH_RAW_RECORD_DELIMITER, IDC_EXPMETH_RAW_DECIMAL_POINT,
            IDC_EXPMETH_RAW_HEADER},
           first);
    EnableFieldList(first);
    // A folder matters for a file alone, so a mail switch does not enable it.
    for (const RawOutputControls& o : kOutputs)
        Enable({o.folder, o.browse}, Checked(*this, o.toFile));
    // The same two file switches make ExpMethSheet::ValidateMethod check the name.
    Enable({IDC_EXPMETH_RAW_FILE_NAME},
           Checked(*this, IDC_EXPMETH_RAW_FILE1) || Checked(*this, IDC_EXPMETH_RAW_FILE2));
    bool anyMail = false;
    for (const RawOutputControls& o : kOutputs)
        anyMail = anyMail || Checked(*this, o.toMail);
    CString list;
    GetDlgItemText(IDC_EXPMETH_RAW_RECIPIENTS, list);
    Enable({IDC_EXPMETH_RAW_RECIPIENTS}, anyMail);
    // Checking needs a mail program and a text to check. This is why typing in the recipients runs
    // UpdateStates.
    Enable({IDC_EXPMETH_RAW_CHECK_RECIPIENTS}, anyMail && IsMailInstalled() && !list.IsEmpty());
}

// Starts the choice at the output's present folder and changes nothing if it is cancelled.
void ExpMethRawPage::BrowseOutput(int output)
{
    CString folder;
    GetDlgItemText(kOutputs[output].folder, folder);
    if (!BrowseForFolder(Resources::string(IDS_EXPORT_CHOOSE_FOLDER), folder, this))
        return;
    SetDlgItemText(kOutputs[output].folder, folder);
    // Fills the gaps with the new folder. If it is chosen for the first output while the second
    // folder is empty and the third is set, the first and second get it and the third keeps its
    // own. The chosen output has its text already, so the loop passes over it unless that text is
    // empty.
    for (const RawOutputControls& o : kOutputs) {
        CString other;
        GetDlgItemText(o.folder, other);
        if (other.IsEmpty())
            SetDlgItemText(o.folder, folder);
    }
    // The folders are still just in the edits; the method takes them at the next read, for the
    // outputs switched to file.
    Sheet()->SetModified();
}

void ExpMethRawPage::OnCheckRecipients()
{
    CheckRecipients(IDC_EXPMETH_RAW_RECIPIENTS);
}

// The delimiter choices are tokens that the base converts to characters. The decimal point is not
// among the texts given by Delimiters, so its choices are the characters themselves.
void ExpMethRawPage::FillChoices()
{
    FillCombo(IDC_EXPMETH_RAW_DELIMITER, {"[tab]", ";", ",", "[space]"});
    FillCombo(IDC_EXPMETH_RAW_RECORD_DELIMITER, {"[cr][lf]", "[lf]", "[cr]"});
    FillCombo(IDC_EXPMETH_RAW_DECIMAL_POINT, {".", ","});
}

// Tells the base which controls to bind, in the order of the struct's members.
ExpMethPage::FieldListControls ExpMethRawPage::FieldListIds() const
{
    return {IDC_EXPMETH_RAW_TREE, IDC_EXPMETH_RAW_TABLE, IDC_EXPMETH_RAW_ADD, IDC_EXPMETH_RAW_REMOVE};
}

std::vector<RptFieldTree::Group> ExpMethRawPage::FieldGroups() const
{
    return {{Resources::string(IDS_EXPORT_GROUP_CHANNELS), ChromDB::GetFieldDefs()}};
}
