/*
 * Shows one name clash during a paste and turns the button pressed into a MethodNameChoice value,
 * which EndDialog hands back as the result of the modal call. The constructor takes the text to
 * show and the to-all permission; OnInitDialog then completes the question and applies the
 * permission to the buttons. The stop button shares OnCancel, so there is a single way out for
 * giving up.
 */
#include "SelectMethodToBeCopied.h"

#include "MethodNameChoice.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/copypaste_ids.h>

namespace {

constexpr int kSelectMethodTextLimit = 200;

} // namespace

IMPLEMENT_DYNCREATE(SelectMethodToBeCopied, MDialog)

BEGIN_MESSAGE_MAP(SelectMethodToBeCopied, MDialog)
ON_COMMAND(IDC_SELECT_METHOD_REPLACE, &SelectMethodToBeCopied::OnReplace)
ON_COMMAND(IDC_SELECT_METHOD_REPLACE_ALL, &SelectMethodToBeCopied::OnReplaceAll)
ON_COMMAND(IDC_SELECT_METHOD_KEEP, &SelectMethodToBeCopied::OnKeep)
ON_COMMAND(IDC_SELECT_METHOD_KEEP_ALL, &SelectMethodToBeCopied::OnKeepAll)
ON_COMMAND(IDC_SELECT_METHOD_STOP, &SelectMethodToBeCopied::OnCancel)
END_MESSAGE_MAP()

SelectMethodToBeCopied::SelectMethodToBeCopied() : MDialog(IDD_SELECT_METHOD_TO_BE_COPIED) {}

SelectMethodToBeCopied::SelectMethodToBeCopied(CWnd* pParent, const CString& text, int allowToAll)
    : MDialog(IDD_SELECT_METHOD_TO_BE_COPIED, pParent), m_text(text), m_allowToAll(allowToAll)
{
}

void SelectMethodToBeCopied::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SELECT_METHOD_TEXT, m_text);
    // Follows its DDX_Text directly, because the length check applies to the control exchanged
    // last.
    DDV_MaxChars(pDX, m_text, kSelectMethodTextLimit);
}

BOOL SelectMethodToBeCopied::OnInitDialog()
{
    // The base call comes first: it runs the exchange that puts m_text into its control.
    MDialog::OnInitDialog();
    const ProjectContext* context = ProjectContext::Current();
    const QString project = context != nullptr ? context->ProjectName().toQString() : QString();
    CString question;
    GetDlgItemText(IDC_SELECT_METHOD_QUESTION, question);
    // The control's own text is the pattern: "Replace in %1?" becomes "Replace in Alpha?" for a
    // project Alpha. Without a current project the name is empty.
    SetDlgItemText(IDC_SELECT_METHOD_QUESTION, CString(question.toQString().arg(project)));
    // Only replacing all needs the permission; keeping all stays available.
    if (m_allowToAll == 0)
        if (CWnd* all = GetDlgItem(IDC_SELECT_METHOD_REPLACE_ALL); all != nullptr)
            all->EnableWindow(FALSE);
    return TRUE;
}

void SelectMethodToBeCopied::OnReplace()
{
    EndDialog(MethodNameChoice::CopyThis);
}

void SelectMethodToBeCopied::OnReplaceAll()
{
    // Without the permission the answer for all cannot be given, also not by a command sent to the dialog.
    if (m_allowToAll != 0)
        EndDialog(MethodNameChoice::CopyAll);
}

void SelectMethodToBeCopied::OnKeep()
{
    EndDialog(MethodNameChoice::SkipThis);
}

void SelectMethodToBeCopied::OnKeepAll()
{
    EndDialog(MethodNameChoice::SkipAll);
}

void SelectMethodToBeCopied::OnCancel()
{
    EndDialog(MethodNameChoice::Stop);
}
