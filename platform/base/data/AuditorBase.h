// Audit-trail records. The trail is append-only: this class writes rows and offers no way to change or
// delete one. A record written inside an open transaction is part of it, so it stands or falls with the
// change it describes.
#pragma once

#include <framework/core/CString.h>

class SqlConnection;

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

class AuditorBase
{
public:
    enum ActionType
    {
        LocalSystemConfigured = 20,
        LocalSystemRemoved = 21,
        ProjectCreated = 30,
        ProjectChanged = 31,
        SystemCreated = 34,
        UserCreated = 36,
        UserChanged = 37,
        SystemConnected = 80,
        SystemClosed = 81,
        AccountDisabled = 151,
        LogOn = 154,
        LogOff = 155,
        FileWritten = 156,
        LogOnRefused = 158,
        SignOffRefused = 159,
        SignOff = 160,
        ObjectLocked = 170,
        ObjectUnlocked = 171,
        ObjectRemoved = 172,
    };

    // The key an object's records carry in AUDITTRAIL.KEY; the audit-trail table finds them by it.
    static CString MakeSampleSetRecordKey(quint32 id);
    static CString MakeInjectionRecordKey(quint32 id);
    static CString MakeChannelRecordKey(quint32 id);
    static CString MakeResultRecordKey(quint32 id);
    static CString MakeResultSetRecordKey(quint32 id);
    static CString MakeCalibrationRecordKey(quint32 id);

    // Writes a record through the current context: user, station and project come from it; the record
    // goes to the project's trail, or to the shared schema's when no project is open.
    static int Create(int action, const CString& text1 = CString(), const CString& text2 = CString(),
                      const CString& comment = CString());
    // As Create, for a record about the object of `key`.
    static int CreateKeyed(int action, const CString& key, const CString& text1 = CString(),
                           const CString& comment = CString());
    // Writes a record on a given connection (its schema's trail).
    static int Write(SqlConnection& connection, const AuditRecord& record);
};
