// The preference store: records by application, user, owner and name in the shared schema's PREFERENCES
// table, each a versioned CArchive image. A record is sealed with its length and a checksum; one that
// cannot be read (damaged, truncated, or refused by the reader) answers PREF_CORRUPT and leaves the
// caller's defaults as they were.
#pragma once

#include <QByteArray>
#include <framework/core/CString.h>
#include <functional>
#include <memory>

class CArchive;
class CFrameWnd;
class SqlConnection;

class Pref
{
public:
    // The application the records belong to ("Kestrawn" unless set).
    static void SetApplication(const CString& application);
    static CString Application();

    // An empty archive to store a record into.
    static std::unique_ptr<CArchive> CreateArchive(int = 0, int sizeHint = 0);
    // The record as an archive to load from, or null when there is none or it is damaged.
    static std::unique_ptr<CArchive> FetchPref(const CString& owner, const CString& name, int sizeHint = 0,
                                               int flag1 = 0, int flag2 = 0, int flag3 = 0);
    // Stores what was written into `archive` (made by CreateArchive).
    static int StorePref(const CString& owner, const CString& name, CArchive& archive, int flag1 = 0,
                         int flag2 = 0, int flag3 = 0);

    // Runs `reader` on the record's archive. Failures of the reader are caught here: the reader fills
    // temporaries and assigns them only at its end, so the caller's values stay the defaults on failure.
    static int Load(const CString& owner, const CString& name, const std::function<void(CArchive&)>& reader);

    // The record's bytes, without the archive layer.
    static int Fetch(const CString& owner, const CString& name, QByteArray& content);
    static int Store(const CString& owner, const CString& name, const QByteArray& content, int flag1 = 0,
                     int flag2 = 0, int flag3 = 0);
    static int DeletePref(const CString& owner, const CString& name);
    // Every record of the current user in the application.
    static int DeleteAll();

    // The sealed form kept in the database.
    static QByteArray Seal(const QByteArray& content);
    static bool Unseal(const QByteArray& sealed, QByteArray& content);

    // The registered message that asks every window to store its preferences now. Only the user's "store
    // preferences now" command sends it: the records it stores are kept on request, never at exit.
    // Defined by the base window library, which registers window messages.
    static const unsigned int uSavePrefsNowMsg;

    // Window positions (defined by the base window library, which knows frames). `what` is a mask: 1 the
    // frame's position and size, 2 its show state (maximised), 4 its bars' layout (CDockState). The
    // record is "WindowPositions" + key of the owner "Windows". Store answers 0 or a status code;
    // Restore answers non-zero when a stored layout was applied, 0 when nothing was stored (or it was
    // unreadable), leaving the frame as it is.
    static int StoreWindowPositions(CFrameWnd* frame, int what = 7, const CString& key = CString());
    static int RestoreWindowPositions(CFrameWnd* frame, int what = 7, const CString& key = CString());
    // The same layout written into (read from) an archive the caller stores as its own record. Restore
    // answers non-zero when it applied the layout; an unreadable one leaves the frame as it is.
    static void StoreWindowPositions(CArchive& archive, CFrameWnd* frame, int what = 7);
    static int RestoreWindowPositions(CArchive& archive, CFrameWnd* frame, int what = 7);

private:
    static int session(SqlConnection*& shared, CString& user);
};
