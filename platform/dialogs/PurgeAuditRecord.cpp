/*
 * Asks for a cut-off day and a backup kind and keeps both for the caller to read after IDOK;
 * nothing is purged here. OnInitDialog writes the day as ISO text and OnOK parses the same form,
 * so a day left untouched is accepted.
 */
#include "PurgeAuditRecord.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>

IMPLEMENT_DYNAMIC(PurgeAuditRecord, MDialog)

PurgeAuditRecord::PurgeAuditRecord(CWnd* pParentWnd, int) : MDialog(IDD_PURGE_AUDIT_RECORD, pParentWnd) {}

BOOL PurgeAuditRecord::OnInitDialog()
{
    MDialog::OnInitDialog();
    // A default QDate is invalid, so a day set before the dialog opens is kept. From 29 February
    // 2024 the default is 28 February 2023.
    if (!m_date.isValid())
        m_date = QDate::currentDate().addYears(-1);
    // The year first, whatever the user's date form: a day typed this way cannot be read two ways.
    SetDlgItemText(IDC_PURGE_DATE, CString(m_date.toString(Qt::ISODate)));
    CheckRadioButton(IDC_PURGE_BACKUP_BINARY, IDC_PURGE_BACKUP_TEXT,
                     m_kind == TextBackup ? IDC_PURGE_BACKUP_TEXT : IDC_PURGE_BACKUP_BINARY);
    GotoDlgCtrl(GetDlgItem(IDC_PURGE_DATE));
    // FALSE keeps the focus set on the line above.
    return FALSE;
}

void PurgeAuditRecord::OnOK()
{
    CString text;
    GetDlgItemText(IDC_PURGE_DATE, text);
    // A day that does not exist, such as 2023-02-30, parses as invalid too. Both members are set
    // only after this check.
    const QDate date = QDate::fromString(text.toQString().trimmed(), Qt::ISODate);
    if (!date.isValid()) {
        AfxMessageBox(Resources::string(IDS_AUDIT_PURGE_NO_DATE), MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_PURGE_DATE));
        return;
    }
    m_date = date;
    m_kind = GetCheckedRadioButton(IDC_PURGE_BACKUP_BINARY, IDC_PURGE_BACKUP_TEXT) == IDC_PURGE_BACKUP_TEXT
                 ? TextBackup
                 : BinaryBackup;
    EndDialog(IDOK);
}
