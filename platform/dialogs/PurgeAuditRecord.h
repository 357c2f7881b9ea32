// Asks what a purge of the audit trail removes, the records dated before a day, and how they are kept
// first: an audit-trail backup or a text file. OK refuses a text that is no date.
#pragma once

#include <QDate>
#include <base/ui/MDialog.h>

class PurgeAuditRecord : public MDialog
{
    DECLARE_DYNAMIC(PurgeAuditRecord)
public:
    enum BackupKind
    {
        BinaryBackup = 0,
        TextBackup = 1
    };
    // `recordType` is kept for callers; the trail has one kind of record.
    explicit PurgeAuditRecord(CWnd* pParentWnd = nullptr, int recordType = 0);

    int GetBackupKind() const { return m_kind; }
    QDate GetPurgeDate() const { return m_date; }
    // The day shown first (a year before today unless set).
    void SetPurgeDate(const QDate& date) { m_date = date; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_kind = BinaryBackup;
    QDate m_date;
};
