/*
 * Collects a new method set step by step, with the wizard holding the set that the pages share.
 * The first page hands an instrument method to the wizard, the second edits the set's default
 * processing method and its channel lines directly, and the last asks the wizard to store the set
 * under a name. An empty processing method name in a line means that the channel follows the set's
 * default. Each page looks the wizard up afresh through Wizard and checks it for null before use.
 */
#include "NewMethSetPages.h"

#include "CNewMethSetWizard.h"

#include <algorithm>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/newmethset_ids.h>

namespace {

// Gives an empty string both for a missing combo box and for no selection, so callers need just
// one test.
CString selectedText(const CComboBox* combo)
{
    CString text;
    if (combo != nullptr && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

// A processing-method choice: the first entry stands for "none of its own" (the default).
void fillProcessingMethods(CComboBox& combo, const CString& firstEntry)
{
    combo.ResetContent();
    combo.AddString(firstEntry);
    std::vector<CString> names;
    Method::Names(Method::kProcessingMethod, names);
    for (const CString& name : names)
        combo.AddString(name);
}

// Row 0 is the default entry, whose text is no method name, so it gives an empty string just as no
// selection does.
CString chosenProcessingMethod(const CComboBox* combo)
{
    return combo != nullptr && combo->GetCurSel() > 0 ? selectedText(combo) : CString();
}

void selectProcessingMethod(CComboBox& combo, const CString& name)
{
    // A name that is no longer among the entries shows as row 0. SetCurSel sends no change
    // notification, so merely showing it this way does not alter the line's stored name.
    const int index = name.IsEmpty() ? 0 : combo.FindStringExact(-1, name);
    combo.SetCurSel(index < 0 ? 0 : index);
}

} // namespace

CNewMethSetWizard* NewMethSetPage::Wizard() const
{
    // Null when the page has no sheet or the sheet is of another class.
    return dynamic_cast<CNewMethSetWizard*>(GetSheet());
}

void NewMethSetPage::setButtons(DWORD buttons)
{
    if (CPropertySheet* sheet = GetSheet())
        sheet->SetWizardButtons(buttons);
}

// ---- the instrument method

NewMethSetInstrumentPage::NewMethSetInstrumentPage() : NewMethSetPage(IDD_NMS_INSTRUMENT) {}

BOOL NewMethSetInstrumentPage::OnInitDialog()
{
    NewMethSetPage::OnInitDialog();
    auto* methods = dynamic_cast<CComboBox*>(GetDlgItem(IDC_NMS_INST_METHOD));
    if (methods != nullptr && Wizard() != nullptr) {
        for (const CString& name : Wizard()->RunnableInstrumentMethods())
            methods->AddString(name);
        // With no methods to list this selects nothing, and OnWizardNext then refuses to go on.
        methods->SetCurSel(0);
    }
    return TRUE;
}

BOOL NewMethSetInstrumentPage::OnSetActive()
{
    setButtons(PSWIZB_NEXT);
    if (CWnd* methods = GetDlgItem(IDC_NMS_INST_METHOD))
        GotoDlgCtrl(methods);
    return NewMethSetPage::OnSetActive();
}

LRESULT NewMethSetInstrumentPage::OnWizardNext()
{
    const CString name = selectedText(dynamic_cast<CComboBox*>(GetDlgItem(IDC_NMS_INST_METHOD)));
    // An empty choice, a missing wizard and a method the wizard does not accept all lead to the
    // same message. Returning -1 keeps the wizard on this page.
    if (name.IsEmpty() || Wizard() == nullptr || !Wizard()->ChooseInstrumentMethod(name)) {
        AfxMessageBox(IDS_NMS_NO_INSTRUMENT_METHOD, MB_OK | MB_ICONEXCLAMATION);
        return -1;
    }
    return 0;
}

// ---- the processing methods

BEGIN_MESSAGE_MAP(NewMethSetProcessingPage, NewMethSetPage)
ON_CBN_SELCHANGE(IDC_NMS_DEFAULT_METHOD, &NewMethSetProcessingPage::OnDefaultChosen)
ON_LBN_SELCHANGE(IDC_NMS_CHANNELS, &NewMethSetProcessingPage::OnChannelChosen)
ON_CBN_SELCHANGE(IDC_NMS_CHANNEL_METHOD, &NewMethSetProcessingPage::OnChannelMethodChosen)
END_MESSAGE_MAP()

NewMethSetProcessingPage::NewMethSetProcessingPage() : NewMethSetPage(IDD_NMS_PROCESSING) {}

BOOL NewMethSetProcessingPage::OnInitDialog()
{
    NewMethSetPage::OnInitDialog();
    const CString none = Resources::string(IDS_NMS_DEFAULT_ENTRY);
    if (auto* defaults = dynamic_cast<CComboBox*>(GetDlgItem(IDC_NMS_DEFAULT_METHOD))) {
        // Without a default of its own the set's channels have nothing to fall back on: the first
        // processing method is offered.
        std::vector<CString> names;
        Method::Names(Method::kProcessingMethod, names);
        defaults->ResetContent();
        for (const CString& name : names)
            defaults->AddString(name);
        defaults->SetCurSel(0);
    }
    if (auto* channelMethod = dynamic_cast<CComboBox*>(GetDlgItem(IDC_NMS_CHANNEL_METHOD)))
        fillProcessingMethods(*channelMethod, none);
    SetDlgItemText(IDC_NMS_CHANNEL_HINT, Resources::string(IDS_NMS_NO_CHANNELS));
    return TRUE;
}

BOOL NewMethSetProcessingPage::OnSetActive()
{
    setButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // The row preselected in OnInitDialog sent no notification, so it is written to the set here;
    // otherwise a user who never touches the combo box would leave the default empty. A default
    // that is already set is kept when the page is entered again.
    if (CNewMethSetWizard* wizard = Wizard();
        wizard != nullptr && wizard->NewMethodSet().defaultProcMethName.IsEmpty())
        OnDefaultChosen();
    // Checked at each activation because the user can go back and choose another instrument
    // method. Without lines, the hint takes the place of the two channel controls.
    const bool channels = Wizard() != nullptr && !Wizard()->NewMethodSet().lines.empty();
    for (const int id : {int(IDC_NMS_CHANNELS), int(IDC_NMS_CHANNEL_METHOD)})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(channels ? SW_SHOW : SW_HIDE);
    if (CWnd* hint = GetDlgItem(IDC_NMS_CHANNEL_HINT))
        hint->ShowWindow(channels ? SW_HIDE : SW_SHOW);
    showLines();
    if (CWnd* defaults = GetDlgItem(IDC_NMS_DEFAULT_METHOD))
        GotoDlgCtrl(defaults);
    return NewMethSetPage::OnSetActive();
}

void NewMethSetProcessingPage::OnDefaultChosen()
{
    if (Wizard() == nullptr)
        return;
    // This combo box has no default entry, so row 0 is a real method and selectedText is used
    // instead of chosenProcessingMethod.
    Wizard()->NewMethodSet().defaultProcMethName =
        selectedText(dynamic_cast<CComboBox*>(GetDlgItem(IDC_NMS_DEFAULT_METHOD)));
    showLines();
}

void NewMethSetProcessingPage::showLines()
{
    auto* channels = dynamic_cast<CListBox*>(GetDlgItem(IDC_NMS_CHANNELS));
    if (channels == nullptr || Wizard() == nullptr)
        return;
    const MethSet& set = Wizard()->NewMethodSet();
    // Read before ResetContent drops the selection; no selection counts as row 0.
    const int selected = std::max(channels->GetCurSel(), 0);
    channels->ResetContent();
    for (const MethSetLine& line : set.lines) {
        const CString method =
            line.procMethName.IsEmpty() ? Resources::string(IDS_NMS_DEFAULT_ENTRY) : line.procMethName;
        channels->AddString(Resources::format(IDS_NMS_CHANNEL_LINE, line.channel, method));
    }
    // Held within the new list: with row 4 selected before and three lines now, min(4, 2) selects
    // row 2.
    if (!set.lines.empty())
        channels->SetCurSel(std::min(selected, int(set.lines.size()) - 1));
    // Called by hand to bring the channel's combo box in line with the selected row, as SetCurSel
    // does not notify.
    OnChannelChosen();
}

void NewMethSetProcessingPage::OnChannelChosen()
{
    auto* channels = dynamic_cast<CListBox*>(GetDlgItem(IDC_NMS_CHANNELS));
    auto* channelMethod = dynamic_cast<CComboBox*>(GetDlgItem(IDC_NMS_CHANNEL_METHOD));
    if (channels == nullptr || channelMethod == nullptr || Wizard() == nullptr)
        return;
    const std::vector<MethSetLine>& lines = Wizard()->NewMethodSet().lines;
    // The row number is the index of the line, so the list box must show the lines in the set's
    // order.
    const int index = channels->GetCurSel();
    if (index >= 0 && index < int(lines.size()))
        selectProcessingMethod(*channelMethod, lines[size_t(index)].procMethName);
}

void NewMethSetProcessingPage::OnChannelMethodChosen()
{
    auto* channels = dynamic_cast<CListBox*>(GetDlgItem(IDC_NMS_CHANNELS));
    if (channels == nullptr || Wizard() == nullptr)
        return;
    std::vector<MethSetLine>& lines = Wizard()->NewMethodSet().lines;
    const int index = channels->GetCurSel();
    if (index < 0 || index >= int(lines.size()))
        return;
    lines[size_t(index)].procMethName =
        chosenProcessingMethod(dynamic_cast<CComboBox*>(GetDlgItem(IDC_NMS_CHANNEL_METHOD)));
    // The row's text includes the method, so the list is rebuilt, which also keeps the same
    // channel selected.
    showLines();
}

// ---- the name

NewMethSetNamePage::NewMethSetNamePage() : NewMethSetPage(IDD_NMS_NAME) {}

BOOL NewMethSetNamePage::OnSetActive()
{
    setButtons(PSWIZB_BACK | PSWIZB_FINISH);
    if (CWnd* name = GetDlgItem(IDC_NMS_NAME))
        GotoDlgCtrl(name);
    return NewMethSetPage::OnSetActive();
}

BOOL NewMethSetNamePage::OnWizardFinish()
{
    CString name;
    GetDlgItemText(IDC_NMS_NAME, name);
    // When the set is not stored, the wizard stays open with the focus back on the name.
    if (Wizard() == nullptr || !Wizard()->Store(name)) {
        if (CWnd* edit = GetDlgItem(IDC_NMS_NAME))
            GotoDlgCtrl(edit);
        return FALSE;
    }
    return TRUE;
}
