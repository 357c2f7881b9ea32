// Audit-trail records. The trail is append-only: this class writes rows and offers no way to change or
// delete one. A record written inside an open transaction is part of it, so it stands or falls with the
// change it describes.
#pragma once

#include <QDateTime>
#include <framework/core/CString.h>
#include <vector>

class Password;
class SqlConnection;
class SqlCursor;

struct AuditRecord
{
    int action = 0;
    CString user;
    CString station;
    CString project;
    CString text1;
    CString text2;
    CString text3;
    CString comment;
    CString key;
};

// A record as the trail holds it, with its id, stored date text and chain hash.
struct StoredAuditRecord
{
    quint32 id = 0;
    QString dated;
    AuditRecord record;
    QString hash;

    // The trail's columns in the order FromCursor reads them, for a SELECT list.
    static const QString& Columns();
    // The record at the cursor's current row of a SELECT of Columns().
    static StoredAuditRecord FromCursor(const SqlCursor& cursor);
};

class AuditorBase
{
public:
    enum ActionType
    {
        CustomFieldRemoved = 8,
        LocalSystemConfigured = 20,
        LocalSystemRemoved = 21,
        ProjectCreated = 30,
        ProjectChanged = 31,
        SystemCreated = 34,
        UserCreated = 36,
        UserChanged = 37,
        ResultStored = 131,
        SystemConnected = 80,
        SystemClosed = 81,
        ResultSignedLevel1 = 139,
        ResultSignedLevel2 = 140,
        AccountDisabled = 151,
        LogOn = 154,
        LogOff = 155,
        FileWritten = 156,
        TrailPurged = 157,
        LogOnRefused = 158,
        SignOffRefused = 159,
        SignOff = 160,
        ObjectLocked = 170,
        ObjectUnlocked = 171,
        ObjectRemoved = 172,
        ValidationResultSignedLevel1 = 503,
        ValidationResultSignedLevel2 = 504,
    };

    // The key an object's records carry in AUDITTRAIL.KEY; the audit-trail table finds them by it.
    static CString MakeSampleSetRecordKey(quint32 id);
    static CString MakeInjectionRecordKey(quint32 id);
    static CString MakeChannelRecordKey(quint32 id);
    static CString MakeResultRecordKey(quint32 id);
    static CString MakeResultSetRecordKey(quint32 id);
    static CString MakeCalibrationRecordKey(quint32 id);
    static CString MakeCustomFieldRecordKey(quint32 id);
    static CString MakeValidationStudyRecordKey(quint32 id);
    static CString MakeValidationResultRecordKey(quint32 id);

    // Writes a record through the current context: user, station and project come from it; the record
    // goes to the project's trail, or to the shared schema's when no project is open.
    static int Create(int action, const CString& text1 = CString(), const CString& text2 = CString(),
                      const CString& comment = CString());
    // As Create, for a record about the object of `key`.
    static int CreateKeyed(int action, const CString& key, const CString& text1 = CString(),
                           const CString& comment = CString());
    // Writes a record on a given connection (its schema's trail).
    static int Write(SqlConnection& connection, const AuditRecord& record);

    // ---- Upkeep of a schema's trail (AuditTrailBackup.cpp, AuditTrailPurge.cpp). `before` chooses the
    // records dated before the start of that day (local time); an invalid date chooses every record.

    // The binary backup (".maa"): an SQLite file holding the chosen records as stored, hashes included,
    // and a manifest naming the format, the schema and the choice. 0, or OwnerOnlyFile::kFileFailed or a
    // database code; nothing is left at `path` on failure.
    static int Backup(SqlConnection& trail, const QString& path, const QDate& before);
    // The same records as tab-separated text under a line of column names, read-only for its owner.
    static int BackupText(SqlConnection& trail, const QString& path, const QDate& before);
    struct BackupManifest
    {
        QString schema;
        QDate before;
        qint64 records = 0;
    };
    // Reads a binary backup back; SQL_ERR_DAMAGED for a file that is none.
    static int ReadBackup(const QString& path, BackupManifest& manifest, std::vector<StoredAuditRecord>& out);

    // Removes the records dated before `before` (a valid date) in one transaction with a record of its
    // own, after checking that `user` is an enabled user holding privilege 0 whose password `password`
    // is: LOGON_ codes or USER_NO_PRIVILEGE otherwise, and nothing is removed. Only the oldest records
    // go, up to the first one dated on or after the day, so the kept trail still verifies
    // (AuditChain). `removed` receives how many went.
    // The check Purge makes first: 0 when `user` is an enabled user holding privilege 0 whose password
    // `password` is.
    static int CheckPurgeAccount(SqlConnection& shared, const CString& user, const Password& password);
    static int Purge(SqlConnection& trail, SqlConnection& shared, const QDate& before, const CString& user,
                     const Password& password, qint64* removed = nullptr);
    // Where the backup's and purge's choice starts: the local start of the day, as stored (UTC).
    static QDateTime StartOfDay(const QDate& day);
};
