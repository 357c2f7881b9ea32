/*
 * Each button ends the dialog with its own answer code through the message map. The question text
 * is used twice: it is shown, and it is searched for the words that enable the all-objects button.
 */
#include "DeleteItemMessageBox.h"

#include <framework/ui/windows/CDataExchange.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/viewas_ids.h>

BEGIN_MESSAGE_MAP(DeleteItemMessageBox, MDialog)
ON_BN_CLICKED(IDC_DELETE_THIS, &DeleteItemMessageBox::OnDelete)
ON_BN_CLICKED(IDC_DELETE_ALL, &DeleteItemMessageBox::OnDeleteAll)
ON_BN_CLICKED(IDNO, &DeleteItemMessageBox::OnKeep)
END_MESSAGE_MAP()

DeleteItemMessageBox::DeleteItemMessageBox(CWnd* parent, const CString& question)
    : MDialog(IDD_DELETE_ITEM, parent), m_question(question)
{
}

void DeleteItemMessageBox::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DELETE_QUESTION, m_question);
}

BOOL DeleteItemMessageBox::OnInitDialog()
{
    // The base call comes first, because the controls must exist before GetDlgItem looks for one.
    MDialog::OnInitDialog();
    const CString more = Resources::string(IDS_DELETE_MORE_FOLLOW);
    if (CWnd* all = GetDlgItem(IDC_DELETE_ALL))
        all->EnableWindow(m_question.toQString().contains(more.toQString()));
    return TRUE;
}

// The base is not called: its IDCANCEL is 2, the same number as kKeep, so stopping would read as
// keeping this one object.
void DeleteItemMessageBox::OnCancel()
{
    EndDialog(kStop);
}
