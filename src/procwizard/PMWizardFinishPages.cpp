/*
 * Runs the wizard's two closing pages and hands the finished method to the review document. Each
 * page sets its controls up once from the project's comment mode, its sign-off setting and, on the
 * name page, the user's right to store. Finish then follows a fixed order: exchange and check the
 * values, get the signature, write the parameters into the method, save. A refusal at either of
 * the first two steps keeps the page before that function has touched the method. The shared base
 * keeps the password and the signature, and the password is cleared after each signature check and
 * on Back.
 */
#include "PMWizardFinishPages.h"

#include "ProcMethWizard.h"

#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/DefaultStrings.h>
#include <base/ui/FieldExchange.h>
#include <base/ui/SecretText.h>
#include <dialogs/OpenSaveDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/Method.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <resources/procwizard_ids.h>
#include <resources/runset_ids.h>
#include <review/ReviewDoc.h>

namespace {

// Processing methods are method kind 2 and sign-off object type 1.
constexpr int kProcMethodKind = 2;
constexpr int kSignOffObjectType = 1;
// The right that decides on the name page whether the method may be named and stored; the revision
// page does not ask for it.
constexpr int kPrivilegeProcMethods = 40;
constexpr int kMaxCommentLength = 250;

// Null when there is no current context; callers then use comment mode 0 and no sign-off password.
const ProjectBase* wizardProject()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->GetProject() : nullptr;
}

// Without a context the answer is no, so the name page falls back to its form without the right to
// store.
bool wizardUserMay(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

// Empties the list first, then adds the categories in the order given and selects the first entry
// when there is one.
void fillWizardPresets(CComboBox& combo, const std::vector<int>& categories)
{
    combo.ResetContent();
    for (const int category : categories)
        DefaultStrings::FillCombo(combo, category, true);
    if (combo.GetCount() > 0)
        combo.SetCurSel(0);
}

// Does nothing when no entry is selected, so the edit keeps what it has.
void copyPresetSelection(CWnd& page, int comboId, int editId)
{
    auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(comboId));
    if (combo == nullptr || combo->GetCurSel() < 0)
        return;
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    page.SetDlgItemText(editId, text);
}

} // namespace

// ---- What both finish pages share

IMPLEMENT_DYNAMIC(PMWizardFinishPage, PMWizardPage)

PMWizardFinishPage::PMWizardFinishPage(UINT nIDTemplate) : PMWizardPage(nIDTemplate) {}

// The return value steers the wizard: -1 stays here, and otherwise the sheet names the page to go
// to, since the page before this one depends on the way taken. The buttons are set back to Next
// because these pages show Finish in its place.
LRESULT PMWizardFinishPage::OnWizardBack()
{
    if (!exchangeForBack())
        return -1;
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return LRESULT(m_pSheet->FinishBackTarget());
}

bool PMWizardFinishPage::signOff(const CString& comment)
{
    // The check wipes the password whatever it answers; the count of failures is the database's.
    m_signOff = SysObjSignOff();
    // A new m_signOff is filled on each try, so a signature from an earlier attempt cannot go
    // along with this save. m_nAttempts lives in the page and so carries over from one try to the
    // next.
    const int answer =
        m_signOff.PromptForSignoffIfNeeded(kSignOffObjectType, m_password, comment, m_nAttempts, CString());
    // Cleared before the answer is looked at, so that no branch below leaves a password behind
    // while its message is on screen.
    m_password.Clear();
    switch (answer) {
    case SysObjSignOff::Proceed: return true;
    case SysObjSignOff::WrongPassword:
        AfxMessageBox(Resources::string(IDS_SIGNOFF_WRONG_PASSWORD), MB_OK | MB_ICONEXCLAMATION);
        break;
    case LOGON_USER_DISABLED:
        AfxMessageBox(Resources::string(IDS_SIGNOFF_DISABLED), MB_OK | MB_ICONSTOP);
        break;
    default:
        // Answers not handled above are taken as database status codes and shown with their error
        // text.
        AfxMessageBox(Resources::format(IDS_SIGNOFF_FAILED, CString(SqlErrorText(answer))), MB_OK | MB_ICONSTOP);
        break;
    }
    return false;
}

// ---- The name page

IMPLEMENT_DYNAMIC(PMWizardPage16, PMWizardFinishPage)

BEGIN_MESSAGE_MAP(PMWizardPage16, PMWizardFinishPage)
ON_EN_CHANGE(IDC_PMW_NAME, &PMWizardPage16::UpdateWizardButtons)
ON_EN_CHANGE(IDC_PMW_CHANGE_COMMENT, &PMWizardPage16::UpdateWizardButtons)
ON_CBN_SELCHANGE(IDC_PMW_PRESETS, &PMWizardPage16::OnPresetChosen)
END_MESSAGE_MAP()

PMWizardPage16::PMWizardPage16()
    : PMWizardFinishPage(IDD_PMW_NAME),
      m_nameDef(0, FieldTypeCString, 0, 30, 0, 0.0, 0.0, true, 0, 0, CString(), CString())
{
}

BOOL PMWizardPage16::OnInitDialog()
{
    const BOOL result = PMWizardFinishPage::OnInitDialog();
    m_bMayStore = wizardUserMay(kPrivilegeProcMethods);
    const ProjectBase* current = wizardProject();
    const int commentMode = current != nullptr ? current->commentMode : 0;
    const ProcMeth* method = m_pSheet != nullptr ? m_pSheet->m_pMethod : nullptr;
    // A method that is being edited but still has an untitled name counts as new here, so it can
    // be given a name.
    const bool named = m_pSheet != nullptr && m_pSheet->m_bEditing && method != nullptr &&
                       !ReviewDoc::IsUntitledMethodName(method->GetName());
    if (named) {
        // A stored method keeps its name here: another name is the method window's Save As.
        m_name = method->GetName();
        m_methodComment = method->GetComment();
        EnableControl(IDC_PMW_NAME, false);
        EnableControl(IDC_PMW_CHANGE_COMMENT, false);
        for (const int id : {IDC_PMW_PRESET_LABEL, IDC_PMW_PRESETS, IDC_PMW_CHANGE_COMMENT_LABEL,
                             IDC_PMW_CHANGE_COMMENT, IDC_PMW_METHOD_COMMENT_LABEL, IDC_PMW_METHOD_COMMENT})
            ShowControl(id, false);
    } else if (m_bMayStore) {
        auto* presets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PMW_PRESETS));
        if (presets != nullptr)
            fillWizardPresets(*presets, {DefaultStrings::ChangeComments});
        // Mode 2: the comment is one of the presets, when there is a choice.
        if (commentMode == 2 && presets != nullptr && presets->GetCount() > 1) {
            ShowControl(IDC_PMW_CHANGE_COMMENT, false);
            ShowControl(IDC_PMW_CHANGE_COMMENT_LABEL, false);
            copyPresetSelection(*this, IDC_PMW_PRESETS, IDC_PMW_CHANGE_COMMENT);
        }
    }
    if (m_bMayStore) {
        // Mode 0 means that the project keeps no change comments. The method's own comment is a
        // separate field and stays.
        if (commentMode == 0)
            for (const int id : {IDC_PMW_PRESET_LABEL, IDC_PMW_PRESETS, IDC_PMW_CHANGE_COMMENT_LABEL,
                                 IDC_PMW_CHANGE_COMMENT})
                ShowControl(id, false);
        const bool password = current != nullptr && current->signOffPassword;
        EnableControl(IDC_PMW_PASSWORD, password);
        if (!password) {
            ShowControl(IDC_PMW_PASSWORD, false);
            ShowControl(IDC_PMW_PASSWORD_LABEL, false);
        }
        // Needs both an audit trail and a comment mode other than 0; in mode 0 the change comment
        // is hidden and could not be filled in.
        m_bCommentRequired = current != nullptr && current->auditTrail && commentMode != 0;
        ShowControl(IDC_PMW_NAME_NO_RIGHT, false);
    } else {
        // Without the right to store, the page keeps its notice and drops the fields for name,
        // comments and password; Finish then only passes the method on to the document.
        ShowControl(IDC_PMW_NAME_TEXT, false);
        ShowControl(IDC_PMW_NAME_LABEL, false);
        for (const int id : {IDC_PMW_NAME, IDC_PMW_PRESETS, IDC_PMW_CHANGE_COMMENT, IDC_PMW_METHOD_COMMENT,
                             IDC_PMW_PASSWORD}) {
            EnableControl(id, false);
            ShowControl(id, false);
        }
        for (const int id : {IDC_PMW_PRESET_LABEL, IDC_PMW_CHANGE_COMMENT_LABEL, IDC_PMW_METHOD_COMMENT_LABEL,
                             IDC_PMW_PASSWORD_LABEL})
            ShowControl(id, false);
    }
    // Comes last so that the name and comment taken from the method above reach the controls.
    UpdateData(FALSE);
    return result;
}

void PMWizardPage16::DoDataExchange(CDataExchange* pDX)
{
    PMWizardFinishPage::DoDataExchange(pDX);
    DDX_Field(pDX, IDC_PMW_NAME, m_nameDef, &m_name);
    DDX_Text(pDX, IDC_PMW_CHANGE_COMMENT, m_changeComment);
    DDX_Text(pDX, IDC_PMW_METHOD_COMMENT, m_methodComment);
    if (!pDX->m_bSaveAndValidate)
        return;
    // The password is taken on the way in only, and never written back to the page.
    TakePasswordFromEdit(GetDlgItem(IDC_PMW_PASSWORD), m_password);
    if (m_bMayStore && m_bCommentRequired) {
        for (const auto& [text, id] : {std::pair{m_changeComment, int(IDC_PMW_CHANGE_COMMENT)},
                                       std::pair{m_methodComment, int(IDC_PMW_METHOD_COMMENT)}}) {
            // A hidden field is not demanded, because the user would have no way to fill it. The
            // first visible empty one is reported and ends the exchange.
            if (!text.IsEmpty() || !GetDlgItem(id)->IsWindowVisible())
                continue;
            AfxMessageBox(IDS_RUN_COMMENT_NEEDED, MB_OK | MB_ICONEXCLAMATION);
            pDX->PrepareEditCtrl(id);
            pDX->Fail();
        }
    }
}

void PMWizardPage16::UpdateWizardButtons()
{
    if (!m_bMayStore) {
        // Nothing can be typed in this case, so there is no name to check and Finish stays open.
        SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return;
    }
    // Read from the control and not from m_name, which is brought up to date only by an exchange
    // and would lag behind the typing.
    CString name;
    GetDlgItemText(IDC_PMW_NAME, name);
    SetButtons(!name.IsEmpty() && OpenSaveDlg::IsNameValid(name) ? PSWIZB_BACK | PSWIZB_FINISH
                                                                 : PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
}

void PMWizardPage16::OnPresetChosen()
{
    copyPresetSelection(*this, IDC_PMW_PRESETS, IDC_PMW_CHANGE_COMMENT);
    UpdateWizardButtons();
}

BOOL PMWizardPage16::OnSetActive()
{
    UpdateWizardButtons();
    return PMWizardFinishPage::OnSetActive();
}

bool PMWizardPage16::exchangeForBack()
{
    // Back leaves the page even when a value is refused: the values are asked for again at Finish.
    UpdateData(TRUE);
    // Cleared even when the exchange was refused, so the password does not stay in the page after
    // it is left.
    m_password.Clear();
    return true;
}

BOOL PMWizardPage16::OnWizardFinish()
{
    if (!UpdateData(TRUE))
        return FALSE;
    ProcMeth* method = m_pSheet->m_pMethod;
    // Asked before anything is written to the method: a refused signature leaves its name, comment
    // and parameters as they were.
    if (m_bMayStore && !signOff(m_changeComment))
        return FALSE;
    if (m_bMayStore) {
        method->SetName(m_name);
        method->SetComment(m_methodComment);
        m_pSheet->m_saveComment = m_changeComment;
    } else if (!m_pSheet->m_bEditing) {
        ReviewDoc* doc = m_pSheet->m_pDoc;
        CString name;
        // A new method from a user who may not store gets the untitled text and a running number
        // from the document. With the count at 3 the name ends in 3 and the next one in 4. A
        // method being edited keeps its name.
        name.Format("%s %d", static_cast<const char*>(Resources::string(AFX_IDS_UNTITLED)), doc->m_nUntitledCount++);
        method->SetName(name);
    }
    m_pSheet->WriteParametersForFinish();
    m_pSheet->CopyGpcParameterSets(method);
    // Set when a new method's name is already stored. The comparison ignores case, so a new
    // "ASSAY" meets a stored "Assay" and is saved over that name rather than as a separate method.
    bool saveAs = false;
    if (m_bMayStore && !m_pSheet->m_bEditing) {
        // A stored name in another letter case is the same name to the database.
        std::vector<CString> names;
        Method::Names(kProcMethodKind, names);
        for (const CString& stored : names)
            saveAs = saveAs || stored.CompareNoCase(method->GetName()) == 0;
    }
    // Zero from the document means not saved; the FALSE that results keeps the wizard open, with
    // the parameters already written into the method.
    return m_pSheet->m_pDoc->SaveMethodFromWizard(method, m_pSheet->m_saveComment, saveAs,
                                                  m_pSheet->m_bKeepCalibration, m_pSheet->m_bFirstPass,
                                                  m_signOff) != 0;
}

// ---- The revision page

IMPLEMENT_DYNAMIC(PMWizardPage16a, PMWizardFinishPage)

BEGIN_MESSAGE_MAP(PMWizardPage16a, PMWizardFinishPage)
ON_EN_CHANGE(IDC_PMW_REVISION_COMMENT, &PMWizardPage16a::UpdateWizardButtons)
ON_CBN_SELCHANGE(IDC_PMW_REVISION_PRESETS, &PMWizardPage16a::OnPresetChosen)
END_MESSAGE_MAP()

PMWizardPage16a::PMWizardPage16a() : PMWizardFinishPage(IDD_PMW_REVISION) {}

BOOL PMWizardPage16a::OnInitDialog()
{
    const BOOL result = PMWizardFinishPage::OnInitDialog();
    const ProjectBase* current = wizardProject();
    const ProcMeth* method = m_pSheet->m_pMethod;
    // The revision to be made, one above the highest stored: 4 when the newest is 3.
    m_nRevision = Method::GetMaxVersion(method->GetName(), kProcMethodKind) + 1;
    m_name = method->GetName();
    auto* presets = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PMW_REVISION_PRESETS));
    if (presets != nullptr) {
        presets->ResetContent();
        const CString revision = DefaultStrings::GetMethodRevision(kProcMethodKind);
        if (!revision.IsEmpty())
            presets->AddString(revision);
        fillWizardPresets(*presets, {DefaultStrings::RevisionComments});
        if (!revision.IsEmpty())
            presets->SetCurSel(0);
    }
    const int commentMode = current != nullptr ? current->commentMode : 0;
    // With one preset or none there is nothing to choose from, so the edit stays even in mode 2.
    if (commentMode == 2 && presets != nullptr && presets->GetCount() > 1) {
        ShowControl(IDC_PMW_REVISION_COMMENT_LABEL, false);
        ShowControl(IDC_PMW_REVISION_COMMENT, false);
        copyPresetSelection(*this, IDC_PMW_REVISION_PRESETS, IDC_PMW_REVISION_COMMENT);
    } else if (commentMode == 0) {
        for (const int id : {IDC_PMW_REVISION_PRESETS, IDC_PMW_REVISION_COMMENT_LABEL, IDC_PMW_REVISION_PRESET_LABEL,
                             IDC_PMW_REVISION_COMMENT})
            ShowControl(id, false);
    }
    if (current == nullptr || !current->signOffPassword) {
        ShowControl(IDC_PMW_PASSWORD, false);
        ShowControl(IDC_PMW_PASSWORD_LABEL, false);
    }
    // Holds typed comments to 250 characters.
    if (auto* comment = dynamic_cast<CEdit*>(GetDlgItem(IDC_PMW_REVISION_COMMENT)))
        comment->LimitText(kMaxCommentLength);
    UpdateData(FALSE);
    return result;
}

void PMWizardPage16a::DoDataExchange(CDataExchange* pDX)
{
    PMWizardFinishPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PMW_REVISION_NAME, m_name);
    DDX_Text(pDX, IDC_PMW_REVISION_NUMBER, m_nRevision);
    DDX_Text(pDX, IDC_PMW_REVISION_COMMENT, m_comment);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Blanks are removed from a copy for the test alone: "   " is refused, while an accepted
    // comment keeps its spaces.
    CString blanksRemoved = m_comment;
    blanksRemoved.Remove(' ');
    if (blanksRemoved.IsEmpty()) {
        AfxMessageBox(IDS_PMW_REVISION_COMMENT_NEEDED, MB_OK | MB_ICONEXCLAMATION);
        pDX->PrepareEditCtrl(IDC_PMW_REVISION_COMMENT);
        pDX->Fail();
    }
    UpdateWizardButtons();
    const ProjectBase* current = wizardProject();
    if (current != nullptr && current->signOffPassword) {
        TakePasswordFromEdit(GetDlgItem(IDC_PMW_PASSWORD), m_password);
        // An empty password is refused here, before the sign-off is asked and could count it as a
        // failed attempt.
        if (m_password.IsEmpty()) {
            AfxMessageBox(IDS_PMW_PASSWORD_NEEDED, MB_OK | MB_ICONEXCLAMATION);
            pDX->PrepareEditCtrl(IDC_PMW_PASSWORD);
            pDX->Fail();
        }
    }
}

void PMWizardPage16a::UpdateWizardButtons()
{
    CString comment;
    GetDlgItemText(IDC_PMW_REVISION_COMMENT, comment);
    // Tests for an empty text only. A comment of nothing but blanks enables Finish and is refused
    // in DoDataExchange.
    SetButtons(comment.IsEmpty() ? PSWIZB_BACK | PSWIZB_DISABLEDFINISH : PSWIZB_BACK | PSWIZB_FINISH);
}

void PMWizardPage16a::OnPresetChosen()
{
    copyPresetSelection(*this, IDC_PMW_REVISION_PRESETS, IDC_PMW_REVISION_COMMENT);
    UpdateWizardButtons();
}

BOOL PMWizardPage16a::OnSetActive()
{
    UpdateWizardButtons();
    return PMWizardFinishPage::OnSetActive();
}

bool PMWizardPage16a::exchangeForBack()
{
    // Unlike the name page, a refused value holds the user here on Back too. The password is
    // cleared either way.
    const bool ok = UpdateData(TRUE) != FALSE;
    m_password.Clear();
    return ok;
}

BOOL PMWizardPage16a::OnWizardFinish()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // The signature is asked whatever the user's rights: it signs the revision.
    if (!signOff(m_comment))
        return FALSE;
    m_pSheet->m_saveComment = m_comment;
    ProcMeth* method = m_pSheet->m_pMethod;
    m_pSheet->WriteParametersForFinish();
    m_pSheet->CopyGpcParameterSets(method);
    // A method with a name is stored under it as the next revision; saveAs is passed only when the
    // name is empty.
    return m_pSheet->m_pDoc->SaveMethodFromWizard(method, m_pSheet->m_saveComment,
                                                  method->GetName().IsEmpty(), m_pSheet->m_bKeepCalibration,
                                                  m_pSheet->m_bFirstPass, m_signOff) != 0;
}
