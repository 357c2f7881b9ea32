/*
 * Leads from connecting to the bus to a list of the instruments found. The pages share their state
 * through the sheet: the connect result, the scanned node, the stored configuration and the choice
 * made when there is no bus. On activation the pages read that state, and all but the last may
 * return FALSE to be skipped, so a result must be recorded before the next page is reached. The
 * init page connects and moves on by itself, the prompt page scans when left, and the instruments
 * appear either alone or, when the system has changed, beside the stored ones.
 */
#include "ConfigWizPages.h"

#include "ConfigWizPropSheet.h"
#include "NoTamblenDlg.h"

#include <base/ui/MImageList.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/MethodCompatibility.h>
#include <resources/Resources.h>
#include <resources/admin_ids.h>
#include <resources/common_ids.h>

namespace {

// The init page posts this to itself so that the page is painted before the connection blocks.
constexpr UINT kConfigConnectMessage = WM_USER + 1;
constexpr int kConfigFinalPosition = 80;

// The bus status codes that have their own explanation.
struct BusStatusText
{
    int status;
    kw::res::StringId text;
};
// A code not listed here is shown by number in a general text.
const BusStatusText kConfigBusStatusTexts[] = {
    {0, IDS_CONFIG_BUS_STATUS_OK},          {-3, IDS_CONFIG_BUS_STATUS_NO_CARD},
    {-13, IDS_CONFIG_BUS_STATUS_NO_DRIVER}, {-14, IDS_CONFIG_BUS_STATUS_TERMINATION},
    {-15, IDS_CONFIG_BUS_STATUS_ADDRESSES},
};

CString configInstrumentText(const InstConfig& instrument, bool markSimulated)
{
    CString text;
    if (markSimulated && instrument.name == CString(Tamblen::kSimulatedName))
        text = Resources::string(IDS_CONFIG_SIMULATED_PREFIX);
    return text + MethodCompatibility::InstrumentTypeName(instrument.type) +
           Resources::format(IDS_CONFIG_ADDRESS, instrument.address);
}

void prepareConfigList(MListCtrl& list)
{
    list.SetImageList(MImageList::GetList(0), LVSIL_SMALL);
    list.InsertColumn(0, "", LVCFMT_LEFT, 400);
}

void fillConfigList(MListCtrl& list, const InstConfigs& instruments, bool markSimulated)
{
    // Emptied first, because each scan fills the same list again.
    list.DeleteAllItems();
    int row = 0;
    for (const InstConfig& instrument : instruments)
        list.InsertItem(row++, configInstrumentText(instrument, markSimulated),
                        MImageList::GetInstImage(instrument.type));
}

} // namespace

ConfigWizPropSheet& ConfigWizPage::Wizard() const
{
    // The cast is unchecked, so these pages may only be added to a ConfigWizPropSheet.
    return *static_cast<ConfigWizPropSheet*>(GetSheet());
}

ConfigInitPage::ConfigInitPage() : ConfigWizPage(IDD_CONFIG_INIT) {}

void ConfigInitPage::DoDataExchange(CDataExchange* pDX)
{
    ConfigWizPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONFIG_STATUS, m_status);
    DDX_Control(pDX, IDC_CONFIG_PROGRESS, m_progress);
}

BOOL ConfigInitPage::OnSetActive()
{
    // The page refuses before it disables a button or posts the message, so skipping it leaves
    // nothing to undo.
    if (Wizard().NoBusChoiceIs({NoTamblenDlg::kExplain, NoTamblenDlg::kSimulate}))
        return FALSE;
    GetSheet()->SetWizardButtons(PSWIZB_NEXT);
    // Next is disabled after SetWizardButtons, which would enable it again. Both buttons stay off
    // until the connection attempt has returned.
    GetSheet()->GetDlgItem(ID_WIZNEXT)->EnableWindow(FALSE);
    GetSheet()->GetDlgItem(IDCANCEL)->EnableWindow(FALSE);
    PostMessage(kConfigConnectMessage);
    return ConfigWizPage::OnSetActive();
}

LRESULT ConfigInitPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kConfigConnectMessage)
        return ConfigWizPage::WindowProc(message, wParam, lParam);
    // The result is stored whether or not the connection succeeded; the following pages choose by
    // it which of them is shown.
    Wizard().SetConnectResult(
        Wizard().Bus().ConnectLocalServer(&m_progress, &m_status, kConfigFinalPosition));
    // Next has to be enabled again before it is pressed from code below.
    GetSheet()->GetDlgItem(ID_WIZNEXT)->EnableWindow(TRUE);
    GetSheet()->GetDlgItem(IDCANCEL)->EnableWindow(TRUE);
    GetSheet()->PressNext();
    return 0;
}

ConfigPromptPage::ConfigPromptPage() : ConfigWizPage(IDD_CONFIG_PROMPT) {}

BOOL ConfigPromptPage::OnSetActive()
{
    // A scan is offered only over a working connection, for an unchanged system and with neither
    // of these two choices made.
    if (Wizard().ConnectResult() != 0 || Wizard().IsSystemChanged() ||
        Wizard().NoBusChoiceIs({NoTamblenDlg::kExplain, NoTamblenDlg::kSimulate}))
        return FALSE;
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return ConfigWizPage::OnSetActive();
}

LRESULT ConfigPromptPage::OnWizardNext()
{
    // The scan runs before the wizard moves on, so the error and instrument pages already see its
    // outcome in the node.
    Wizard().ScanBus(true);
    return ConfigWizPage::OnWizardNext();
}

ConfigErrorPage::ConfigErrorPage() : ConfigWizPage(IDD_CONFIG_ERROR) {}

BOOL ConfigErrorPage::OnSetActive()
{
    ConfigWizPropSheet& wizard = Wizard();
    const int connect = wizard.ConnectResult();
    const int status = wizard.Node().busStatus;
    // Unless simulation or the serial port was chosen, the page appears when the connection
    // failed, when the no-bus dialog was shown, or when the bus status is not 0 and a local system
    // exists. With connect 0, status -3 and no dialog shown, it therefore appears if there is a
    // local system and is skipped if there is none.
    if (wizard.NoBusChoiceIs({NoTamblenDlg::kSimulate, NoTamblenDlg::kSerialPort}) ||
        (connect == 0 && !wizard.IsNoBusDialogShown() && !(status != 0 && Tamblen::LocalSystemExists())))
        return FALSE;
    CString message;
    // A failed connection is explained before any bus status, which is looked at only when connect
    // is 0.
    if (connect == ACQ_CONNECTION_LOST)
        message = Resources::string(IDS_CONFIG_SERVER_UNREACHABLE);
    else if (connect != 0)
        message = Resources::format(IDS_BUS_CONNECT_FAILED, connect);
    else {
        // The general text stands unless the table knows the code: -13 gets its own explanation,
        // -7 would keep the number. Status 0 can get here too, after the no-bus dialog was shown.
        message = Resources::format(IDS_CONFIG_BUS_STATUS_OTHER, status);
        for (const BusStatusText& known : kConfigBusStatusTexts)
            if (known.status == status)
                message = Resources::string(known.text);
    }
    SetDlgItemText(IDC_CONFIG_MESSAGE, message);
    // Nothing can be done from here but cancel.
    GetSheet()->SetWizardButtons(PSWIZB_DISABLEDFINISH);
    GetSheet()->GetDlgItem(ID_WIZNEXT)->EnableWindow(FALSE);
    return ConfigWizPage::OnSetActive();
}

ConfigInstPage::ConfigInstPage() : ConfigWizPage(IDD_CONFIG_INSTRUMENTS) {}

void ConfigInstPage::DoDataExchange(CDataExchange* pDX)
{
    ConfigWizPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONFIG_INST_LIST, m_list);
}

BOOL ConfigInstPage::OnInitDialog()
{
    ConfigWizPage::OnInitDialog();
    prepareConfigList(m_list);
    return TRUE;
}

BOOL ConfigInstPage::OnSetActive()
{
    ConfigWizPropSheet& wizard = Wizard();
    // A changed system is left to the page that shows both lists.
    if (wizard.IsSystemChanged())
        return FALSE;
    // Working without the bus, the pages that connect were skipped: the connection is made here.
    if (wizard.NoBusChoiceIs({NoTamblenDlg::kSimulate})) {
        CWaitCursor wait;
        // This page has no progress bar or status text to pass on.
        wizard.SetConnectResult(wizard.Bus().ConnectLocalServer(nullptr, nullptr, kConfigFinalPosition));
    }
    // Finish takes the place of Next here, so the page with both lists is reached only when this
    // one refuses.
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    fill();
    // The list has the keyboard, so Return finishes rather than scanning again.
    GotoDlgCtrl(&m_list);
    return ConfigWizPage::OnSetActive();
}

void ConfigInstPage::fill()
{
    CWaitCursor wait;
    ConfigWizPropSheet& wizard = Wizard();
    // Nothing was found only if there is neither a local system nor an instrument on the node.
    // With the serial port chosen, the user is just told so. Otherwise simulated instruments are
    // added, without a question if the no-bus dialog was shown or simulation was chosen, and after
    // a Yes in the remaining case.
    const bool nothing = !Tamblen::LocalSystemExists() && wizard.Node().instruments.empty();
    if (nothing && wizard.PortChoice() == NoTamblenDlg::kSerialPort)
        AfxMessageBox(IDS_CONFIG_NOTHING_ON_PORT, MB_OK | MB_ICONINFORMATION);
    else if (nothing && (wizard.IsNoBusDialogShown() || wizard.PortChoice() == NoTamblenDlg::kSimulate ||
                         AfxMessageBox(IDS_CONFIG_ADD_SIMULATED, MB_YESNO | MB_ICONQUESTION) == IDYES))
        wizard.AddSimulatedInstruments();
    fillConfigList(m_list, wizard.Node().instruments, true);
}

BOOL ConfigInstPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word holds the control and the high word its notification; whatever is not a click
    // on the scan button goes to the base class.
    if (LOWORD(wParam) != IDC_CONFIG_INST_SCAN || HIWORD(wParam) != BN_CLICKED)
        return ConfigWizPage::OnCommand(wParam, lParam);
    Wizard().ScanBus(true);
    fill();
    return TRUE;
}

BOOL ConfigInstPage::OnWizardFinish()
{
    // With a document already connected the wizard closes without asking CanFinish, which can
    // otherwise keep it open.
    if (ConfigWizPropSheet::IsDocumentConnected())
        return TRUE;
    return Wizard().CanFinish() ? TRUE : FALSE;
}

ConfigInstChangePage::ConfigInstChangePage() : ConfigWizPage(IDD_CONFIG_INSTRUMENTS_CHANGED) {}

void ConfigInstChangePage::DoDataExchange(CDataExchange* pDX)
{
    ConfigWizPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CONFIG_CURRENT_LIST, m_current);
    DDX_Control(pDX, IDC_CONFIG_STORED_LIST, m_stored);
}

BOOL ConfigInstChangePage::OnInitDialog()
{
    ConfigWizPage::OnInitDialog();
    prepareConfigList(m_current);
    prepareConfigList(m_stored);
    return TRUE;
}

BOOL ConfigInstChangePage::OnSetActive()
{
    // This page has no condition of its own, being the last one the wizard can come to.
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    fill();
    GotoDlgCtrl(&m_current);
    return ConfigWizPage::OnSetActive();
}

void ConfigInstChangePage::fill()
{
    ConfigWizPropSheet& wizard = Wizard();
    // The question comes only when both sides are empty; a stored instrument alone is a difference
    // worth showing.
    if (wizard.Node().instruments.empty() && wizard.Stored().instruments.empty() &&
        AfxMessageBox(IDS_CONFIG_ADD_SIMULATED, MB_YESNO | MB_ICONQUESTION) == IDYES)
        wizard.AddSimulatedInstruments();
    fillConfigList(m_current, wizard.Node().instruments, true);
    // Simulated instruments are marked in the current list only.
    fillConfigList(m_stored, wizard.Stored().instruments, false);
}

BOOL ConfigInstChangePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) != IDC_CONFIG_CHANGE_SCAN || HIWORD(wParam) != BN_CLICKED)
        return ConfigWizPage::OnCommand(wParam, lParam);
    // The scan gets false here, where the other pages pass true. Both lists are then filled anew,
    // and the question about simulated instruments can come up again.
    Wizard().ScanBus(false);
    fill();
    return TRUE;
}

BOOL ConfigInstChangePage::OnWizardFinish()
{
    // CanFinish is asked in every case here, even with a connected document.
    return Wizard().CanFinish() ? TRUE : FALSE;
}
