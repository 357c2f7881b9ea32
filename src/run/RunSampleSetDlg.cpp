/*
 * Collects the run options for a queue entry, checks them, and then signs, stores and queues in
 * that order. OnInitDialog fills the controls, and the project settings together with the run mode
 * decide which comment and password controls are shown. The flags set there also steer the checks
 * in DoDataExchange and the signing in RunEntry. RunEntry goes on to storeMethod and queueEntry,
 * and a step that fails either gives buttons back or ends the dialog. Apart from the set name, the
 * options stay in members until RunEntry copies them into the entry.
 */
#include "RunSampleSetDlg.h"

#include "CDrummelinDoc.h"
#include "SignOffReasons.h"
#include "TabSampleTableView.h"

#include <acquisition/CExpressDlgBar.h>
#include <acquisition/CMainFrame.h>
#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/SecretText.h>
#include <base/ui/SignOffDlg.h>
#include <dialogs/SelectPrinterDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/ChromSys.h>
#include <resources/acquisition_ids.h>
#include <resources/runset_ids.h>

namespace {

constexpr int kMaxRunCommentChars = 250;
constexpr int kRunModeAcquireOnly = 0;
constexpr int kRunModePrint = 2;
// Object kinds of the run's signature: a run that processes, and any other run.
constexpr int kSignProcessingRun = 2;
constexpr int kSignRun = 3;
constexpr int kCommentFromList = 2;

DrummelinPrefs* runPreferences()
{
    // The preferences belong to the main frame, so without a frame this gives null and callers
    // must test for it.
    CMainFrame* frame = CMainFrame::Instance();
    return frame != nullptr ? &frame->m_prefs : nullptr;
}

void showControl(CWnd* dialog, int id, bool show)
{
    if (CWnd* control = dialog->GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

} // namespace

BEGIN_MESSAGE_MAP(RunSampleSetDlg, MDialog)
ON_BN_CLICKED(IDC_RUN_CHOOSE_PRINTER, &RunSampleSetDlg::ChoosePrinter)
ON_BN_CLICKED(IDC_RUN_OK, &RunSampleSetDlg::OnRunOk)
ON_CBN_SELCHANGE(IDC_RUN_SET_MODE, &RunSampleSetDlg::OnRunModeChanged)
ON_CBN_SELCHANGE(IDC_RUN_DEFAULT_COMMENT, &RunSampleSetDlg::OnDefaultCommentChanged)
ON_CBN_SELCHANGE(IDC_RUN_INST_METHOD, &RunSampleSetDlg::OnInstMethodChanged)
END_MESSAGE_MAP()

RunSampleSetDlg::RunSampleSetDlg(CDrummelinDoc* document, TabSampleTableView* table,
                                 SampleSetQueueEntry& entry, CWnd* parent)
    : RunSampleSetDlg(IDD_RUN_SAMPLE_SET, document, table, entry, parent)
{
    // Taken before the method's name is filled in, so only a name that came with the entry locks
    // the edit; one suggested from the method can still be changed.
    m_namePreset = !m_entry.sampleSetName.IsEmpty();
    if (!m_namePreset && Method::IsNameValid(m_table->GetMethod().GetName()))
        m_entry.sampleSetName = m_table->GetMethod().GetName();
}

// The shared constructor for all templates. It copies the entry's options into members, which the
// controls are then exchanged with.
RunSampleSetDlg::RunSampleSetDlg(UINT templateId, CDrummelinDoc* document, TabSampleTableView* table,
                                 SampleSetQueueEntry& entry, CWnd* parent)
    : MDialog(templateId, parent), m_document(document), m_table(table), m_entry(entry),
      m_settings(ProjectRunSettings::Current()), m_runMode(entry.runMode),
      m_suitabilityMode(entry.suitabilityMode), m_waitForUser(entry.waitForUser ? 1 : 0),
      m_methodOptionFlag(entry.methodOptionFlag), m_instrumentMethodFlag(entry.instrumentMethodFlag)
{
}

void RunSampleSetDlg::fillCombos()
{
    // The order of the texts matters: the combo's index is stored as the run mode, so the first
    // item must be mode 0, the second 1 and the third 2.
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_RUN_SET_MODE))) {
        for (unsigned int text :
             {IDS_RUN_MODE_ACQUIRE.value, IDS_RUN_MODE_PROCESS.value, IDS_RUN_MODE_PRINT.value})
            modes->AddString(Resources::string(kw::res::StringId(text)));
    }
    if (auto* suitability = static_cast<CComboBox*>(GetDlgItem(IDC_RUN_SUITABILITY))) {
        suitability->AddString(Resources::string(IDS_SUITABILITY_OFF));
        suitability->AddString(Resources::string(IDS_SUITABILITY_ON));
    }
    if (auto* methods = static_cast<CComboBox*>(GetDlgItem(IDC_RUN_INST_METHOD))) {
        std::vector<CString> names;
        Method::Names(Method::kInstrumentMethod, names);
        // The blank first item lets the user choose no instrument method.
        if (!names.empty())
            methods->AddString("");
        for (const CString& name : names)
            methods->AddString(name);
        // FindStringExact gives -1 when the preferred name is not listed, and max turns that into
        // 0, the blank item.
        if (const DrummelinPrefs* prefs = runPreferences())
            methods->SetCurSel(std::max(0, methods->FindStringExact(-1, prefs->text1)));
    }
    if (auto* comments = static_cast<CComboBox*>(GetDlgItem(IDC_RUN_DEFAULT_COMMENT)))
        FillSignOffReasons(*comments);
}

BOOL RunSampleSetDlg::OnInitDialog()
{
    // The lists must be filled before the base call, whose data exchange selects items by index.
    fillCombos();
    MDialog::OnInitDialog();
    // Selecting an item from code sends no change notification, so the dependent check box is set
    // by a direct call.
    OnInstMethodChanged();
    const CString methodName = m_table->GetMethod().GetName();
    if (Method::IsNameValid(methodName)) {
        SetDlgItemText(IDC_RUN_METHOD_NAME, methodName);
    } else {
        showControl(this, IDC_RUN_METHOD_NAME, false);
        showControl(this, IDC_RUN_METHOD_LABEL, false);
    }
    CWnd* name = GetDlgItem(IDC_RUN_SET_NAME);
    if (name)
        name->EnableWindow(!m_namePreset);
    // A method with option byte 0 has no use for this check box, so it is both disabled and
    // hidden.
    if (m_table->GetMethod().optionByte == 0) {
        if (CWnd* option = GetDlgItem(IDC_RUN_METHOD_OPTION))
            option->EnableWindow(FALSE);
        showControl(this, IDC_RUN_METHOD_OPTION, false);
    }
    if (Environment::IsTolvane2()) {
        showControl(this, IDC_RUN_SUITABILITY, false);
        showControl(this, IDC_RUN_SUITABILITY_LABEL, false);
    }
    if (const DrummelinPrefs* prefs = runPreferences())
        SetDlgItemText(IDC_RUN_PRINTER, prefs->printer);
    // The comment and password controls start out matching the entry's own run mode; later changes
    // arrive through OnRunModeChanged.
    UpdateCommentControls(m_entry.runMode);
    // The name is what a person types first; the choice the two-choice forms put above it already has
    // its default.
    if (name && name->IsWindowEnabled()) {
        // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
        // first control.
        GotoDlgCtrl(name);
        return FALSE;
    }
    return TRUE;
}

// Derives visibility from two pairs of settings, where those for processing count only if the mode
// is not acquire only. For example, with runComment 0 and processComment 2, mode 0 asks for no
// comment. Mode 1 shows the list alone if it holds several reasons, and adds the free text edit if
// it does not.
void RunSampleSetDlg::UpdateCommentControls(int runModeIndex)
{
    const bool processing = runModeIndex != kRunModeAcquireOnly;
    auto* comments = static_cast<CComboBox*>(GetDlgItem(IDC_RUN_DEFAULT_COMMENT));
    // A list of one item or none offers no real choice, so it does not replace free text.
    const bool listed = comments != nullptr && comments->GetCount() > 1;
    const bool fromList = m_settings.runComment == kCommentFromList ||
                          (processing && m_settings.processComment == kCommentFromList);
    const bool asked = m_settings.runComment != 0 || (processing && m_settings.processComment != 0);
    const bool freeText = asked && !(fromList && listed);
    m_freeCommentShown = freeText;
    m_listCommentShown = asked;
    showControl(this, IDC_RUN_COMMENT, freeText);
    showControl(this, IDC_RUN_COMMENT_LABEL, freeText);
    showControl(this, IDC_RUN_DEFAULT_COMMENT, asked);
    showControl(this, IDC_RUN_DEFAULT_COMMENT_LABEL, asked);
    // DoDataExchange reads this edit even while it is hidden, so text typed under another mode
    // must not stay in it.
    if (!freeText)
        SetDlgItemText(IDC_RUN_COMMENT, "");
    if (asked && !freeText)
        OnDefaultCommentChanged(); // the comment is the reason chosen
    const bool signature = m_settings.runSignature != 0 || (processing && m_settings.processSignature != 0);
    // Also decides whether DoDataExchange takes the password and whether RunEntry asks for a
    // signature.
    m_passwordShown = signature;
    showControl(this, IDC_RUN_PASSWORD, signature);
    showControl(this, IDC_RUN_PASSWORD_LABEL, signature);
}

void RunSampleSetDlg::OnRunModeChanged()
{
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_RUN_SET_MODE)))
        UpdateCommentControls(modes->GetCurSel());
}

void RunSampleSetDlg::OnDefaultCommentChanged()
{
    auto* comments = static_cast<CComboBox*>(GetDlgItem(IDC_RUN_DEFAULT_COMMENT));
    CString text;
    if (comments != nullptr && comments->GetCurSel() >= 0)
        comments->GetLBText(comments->GetCurSel(), text);
    // The chosen reason goes through the comment edit, shown or hidden, because that is where
    // m_comment is read from. It replaces text typed there, and with nothing selected the edit is
    // emptied.
    SetDlgItemText(IDC_RUN_COMMENT, text);
}

void RunSampleSetDlg::OnInstMethodChanged()
{
    CString name;
    GetDlgItemText(IDC_RUN_INST_METHOD, name);
    // The option applies to a chosen instrument method, so it is disabled while the blank item is
    // selected.
    if (CWnd* first = GetDlgItem(IDC_RUN_INST_METHOD_FIRST))
        first->EnableWindow(!name.IsEmpty());
}

void RunSampleSetDlg::ChoosePrinter()
{
    DrummelinPrefs* prefs = runPreferences();
    SelectPrinterDlg printers(prefs != nullptr ? prefs->printer : CString(), this);
    // Without preferences there is nowhere to keep the choice, so it is dropped. Past this test
    // the main frame exists, which the save below relies on.
    if (printers.DoModal() != IDOK || prefs == nullptr)
        return;
    prefs->printer = printers.GetPrinter();
    SetDlgItemText(IDC_RUN_PRINTER, prefs->printer);
    CMainFrame::Instance()->SaveRunDefaults();
}

bool RunSampleSetDlg::methodNeedsPrinter() const
{
    // One line whose value is neither 1 nor 2 is enough to need a printer: values 1, 2, 1 need
    // none, while 1, 0, 2 do. A method without lines needs none.
    const std::vector<SampleSetLine>& lines = m_table->GetMethod().lines;
    return std::any_of(lines.begin(), lines.end(), [](const SampleSetLine& line) {
        return line.runDialogValue != 1 && line.runDialogValue != 2;
    });
}

void RunSampleSetDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // Writes straight into the caller's entry, so the name there changes on a save even when a
    // later check fails.
    DDX_Text(pDX, IDC_RUN_SET_NAME, m_entry.sampleSetName);
    // The control is prepared before Fail, which abandons the exchange, so that the focus returns
    // to the field at fault. The printer and comment checks below follow the same pattern.
    if (pDX->m_bSaveAndValidate && !Method::IsNameValid(m_entry.sampleSetName)) {
        pDX->PrepareEditCtrl(IDC_RUN_SET_NAME);
        AfxMessageBox(IDS_RUN_NAME_INVALID);
        pDX->Fail();
    }
    DDX_CBIndex(pDX, IDC_RUN_SET_MODE, m_runMode);
    DDX_CBIndex(pDX, IDC_RUN_SUITABILITY, m_suitabilityMode);
    DDX_Check(pDX, IDC_RUN_WAIT_FOR_USER, m_waitForUser);
    DDX_Check(pDX, IDC_RUN_METHOD_OPTION, m_methodOptionFlag);
    DDX_Check(pDX, IDC_RUN_INST_METHOD_FIRST, m_instrumentMethodFlag);
    const DrummelinPrefs* prefs = runPreferences();
    // A printer is required only when the run prints and at least one line needs it.
    if (pDX->m_bSaveAndValidate && m_runMode == kRunModePrint && methodNeedsPrinter() &&
        (prefs == nullptr || prefs->printer.IsEmpty())) {
        pDX->PrepareCtrl(IDC_RUN_CHOOSE_PRINTER);
        AfxMessageBox(IDS_RUN_PRINTER_NEEDED);
        pDX->Fail();
    }
    // Read as text and only when saving; the initial selection was made in fillCombos.
    if (pDX->m_bSaveAndValidate)
        GetDlgItemText(IDC_RUN_INST_METHOD, m_instrumentMethodName);
    DDX_Text(pDX, IDC_RUN_COMMENT, m_comment);
    DDV_MaxChars(pDX, m_comment, kMaxRunCommentChars);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Taken after the name and printer checks have passed, and only if the field is shown.
    if (m_passwordShown)
        TakePasswordFromEdit(GetDlgItem(IDC_RUN_PASSWORD), m_password);
    // Chooses which control gets the focus when the comment is missing: the free text edit if
    // shown, otherwise the list. 0 means that no comment is asked for, so an empty one passes.
    const int commentControl = m_freeCommentShown   ? int(IDC_RUN_COMMENT)
                               : m_listCommentShown ? int(IDC_RUN_DEFAULT_COMMENT)
                                                    : 0;
    if (commentControl != 0 && m_comment.IsEmpty()) {
        pDX->PrepareCtrl(commentControl);
        AfxMessageBox(IDS_RUN_COMMENT_NEEDED);
        pDX->Fail();
    }
}

void RunSampleSetDlg::OnOK()
{
    // The call is virtual, so Return also goes through the choice step of the two-choice forms.
    OnRunOk();
}

void RunSampleSetDlg::OnRunOk()
{
    if (!UpdateData(TRUE))
        return;
    RunEntry();
}

void RunSampleSetDlg::enableButtons(BOOL enable)
{
    for (int id : {int(IDC_RUN_OK), int(IDCANCEL)}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
    }
}

void RunSampleSetDlg::RunEntry()
{
    // The buttons are locked before the sign-off, so OK cannot be pressed twice while the entry is
    // signed, stored and queued.
    enableButtons(FALSE);
    EnableChoices(FALSE);
    if (CWnd* name = GetDlgItem(IDC_RUN_SET_NAME))
        name->EnableWindow(FALSE);
    SysObjSignOff signOff;
    if (m_passwordShown) {
        // Encrypted before it is handed to the sign-off.
        m_password.Encrypt();
        // A processing run is signed as such only if the project asks for that signature. With
        // mode 1, processSignature 0 and runSignature 1 the signature is that of a plain run.
        const bool processing = m_settings.processSignature != 0 && m_runMode != kRunModeAcquireOnly;
        if (signOff.PromptForSignoffIfNeeded(processing ? kSignProcessingRun : kSignRun, m_password,
                                             m_comment, m_failedSignatures,
                                             CString()) != SysObjSignOff::Proceed) {
            // Nothing has been stored or queued yet, so the user can correct the password or
            // cancel.
            enableButtons(TRUE);
            return;
        }
    }
    m_entry.comment = m_comment;
    // storeMethod has by then either ended the dialog or given the buttons back, so nothing is
    // left to do here.
    if (!storeMethod())
        return;
    // Without a system the entry cannot be queued, so only Cancel is enabled again. The method has
    // already been stored at this point.
    if (!m_document->chromSys) {
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->EnableWindow(TRUE);
        return;
    }
    m_entry.runMode = m_runMode;
    m_entry.suitabilityMode = m_suitabilityMode;
    m_entry.waitForUser = m_waitForUser != 0;
    m_entry.methodOptionFlag = m_methodOptionFlag;
    // The defaults are sent only when the chosen printer differs from the document's. A refusal is
    // reported but does not stop the run.
    if (const DrummelinPrefs* prefs = runPreferences();
        prefs != nullptr && m_document->defaults.printer != prefs->printer) {
        m_document->defaults.printer = prefs->printer;
        if (int code = m_document->chromSys->SetDefaults(m_document->defaults))
            m_document->ReportSystemError(code);
    }
    m_entry.printer = m_document->defaults.printer;
    // An empty name, from the blank item, becomes id 0 without a lookup.
    m_entry.instrumentMethodId = m_instrumentMethodName.IsEmpty()
                                     ? 0
                                     : Method::IdFromName(m_instrumentMethodName, Method::kInstrumentMethod);
    m_entry.instrumentMethodFlag = m_instrumentMethodFlag;
    // A baseline monitoring must have ended before the set can start.
    if (CExpressDlgBar* bar = CExpressDlgBar::OfActiveWindow();
        bar != nullptr && !bar->ExitBaselineMonitoring()) {
        // The method is already stored here. Pressing OK again repeats the whole sequence,
        // including the signature if one is asked for.
        enableButtons(TRUE);
        return;
    }
    // An empty list leaves the count and time the entry came with. Otherwise both are worked out
    // for the chosen lines alone.
    if (!m_entry.lines.empty()) {
        const std::vector<SampleSetLine>& lines = m_table->GetMethod().lines;
        m_entry.injectionCount = 0;
        for (int index : m_entry.lines) {
            // Indices outside the method and lines that are not injections add nothing: two
            // injection lines with 3 and 2 injections and one other line give 5.
            if (index >= 0 && index < int(lines.size()) && lines[std::size_t(index)].IsInjection())
                m_entry.injectionCount += lines[std::size_t(index)].injections;
        }
        m_entry.estimatedTime = float(m_table->GetMethod().EstimatedTime(m_entry.lines));
    }
    // The signature is passed on while signOff, which supplies it, is still in scope.
    queueEntry(signOff.Pending());
}

// The method the entry names: a named one is saved when edited; an unnamed one goes under the reserved
// run name, and so does one never stored and left unedited (a run's own method opened again comes
// untitled), which the system could not find by its id otherwise. False when the dialog stays or has
// ended.
bool RunSampleSetDlg::storeMethod()
{
    SampleSetMethod& method = m_table->GetMethod();
    // A method with no id that has been edited does not count here; if its name is valid, it is
    // stored below under that name.
    const bool neverStored = method.GetId() == GetNULL_IDENT() && !m_table->IsModified();
    if (!Method::IsNameValid(method.GetName()) || neverStored) {
        // A failure here ends the dialog with Cancel, unlike a failed store of a named method,
        // which keeps it open.
        if (m_document->StoreTemporaryMethod(m_entry))
            return true;
        EndDialog(IDCANCEL);
        return false;
    }
    if (m_table->IsModified()) {
        const ProjectContext* context = ProjectContext::Current();
        // A store needs the user's name from the project context, so a missing context is treated
        // like a failed store.
        if (context == nullptr || method.Store(context->UserName()) != 0) {
            AfxMessageBox(IDS_RUN_METHOD_NOT_STORED);
            enableButtons(TRUE);
            return false;
        }
        // Cleared only after a successful store, so a later attempt from the same dialog does not
        // store the unchanged method again.
        m_table->SetModified(false);
    }
    // Read after the store, so the entry gets the id the method has once it is stored.
    m_entry.methodId = method.GetId();
    m_entry.methodName = method.GetName();
    // A continued set must point at the method just stored, not the one it was run with before.
    if (m_entry.continueSetId != GetNULL_IDENT())
        SampleSetDB::AssignNewMethodId(m_entry.continueSetId, m_entry.methodId, m_entry.methodName);
    return true;
}

void RunSampleSetDlg::queueEntry(const SysObjSignOff::Signature* signature)
{
    // RunEntry has already tested chromSys, so this must not be called without that test.
    ChromSys& system = *m_document->chromSys;
    if (replaceRunning) {
        // The id has served its purpose in storeMethod; the replacing entry is sent without a set
        // to continue.
        m_entry.continueSetId = GetNULL_IDENT();
        const int code = system.ReplaceCurrentEntry(m_entry, signature);
        // These two codes have messages of their own; other failures go through the document's
        // report. In each case a failed replacement ends the dialog with Cancel.
        if (code == 2948)
            AfxMessageBox(IDS_RUN_REPLACE_NOT_RUNNING);
        else if (code == 2952)
            AfxMessageBox(IDS_RUN_REPLACE_TOO_LARGE);
        else if (code != 0)
            m_document->ReportSystemError(code, IDS_RUN_NOT_QUEUED);
        EndDialog(code == 0 ? IDOK : IDCANCEL);
        return;
    }
    const int code = system.AppendEntry(m_entry, signature);
    // The context is 0 in the plain dialog, while the two-choice forms set a text saying that the
    // entry was not queued.
    if (code != 0)
        m_document->ReportSystemError(code, m_queueContext);
    EndDialog(code == 0 ? IDOK : IDCANCEL);
}
