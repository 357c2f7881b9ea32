/*
 * Keeps users' preferences as sealed byte records in one database table, reached through the
 * shared session of the current project context. Reads and writes first ask session for that
 * connection and the user's name, and answer LOGON_NOT_LOGGED_ON until someone is logged on.
 * Storing seals the bytes, upserts the row and commits; loading hands the bytes on only after
 * Unseal accepts them. The archive methods are thin layers over the byte-level ones. The
 * application name, part of each record's key, is process-wide state behind a mutex.
 */
#include <QLoggingCategory>
#include <QMutex>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <sodium.h>

Q_LOGGING_CATEGORY(lcPref, "kestrawn.pref")

namespace {

// Not null-terminated, so each use passes the length 4 explicitly.
constexpr char kMagic[4] = {'K', 'W', 'P', '1'};
constexpr int kDigest = 16;
// Magic, length and digest make 24 bytes: the length starts at offset 4, the digest at 8 and the
// content at 24.
constexpr int kHeader = 4 + 4 + kDigest;

QMutex g_mutex;
CString g_application("Kestrawn");

// Unkeyed BLAKE2b of kDigest bytes; changing its size or adding a key would make Unseal reject the
// records already stored.
QByteArray digest(const QByteArray& content)
{
    QByteArray out(kDigest, 0);
    crypto_generichash(reinterpret_cast<unsigned char*>(out.data()), kDigest,
                       reinterpret_cast<const unsigned char*>(content.constData()), size_t(content.size()),
                       nullptr, 0);
    return out;
}

} // namespace

void Pref::SetApplication(const CString& application)
{
    QMutexLocker lock(&g_mutex);
    g_application = application;
}

CString Pref::Application()
{
    // The lock covers the copy made for the return value, so a concurrent SetApplication cannot
    // change the string halfway through it.
    QMutexLocker lock(&g_mutex);
    return g_application;
}

QByteArray Pref::Seal(const QByteArray& content)
{
    QByteArray out;
    out.reserve(kHeader + content.size());
    out.append(kMagic, 4);
    const quint32 length = quint32(content.size());
    // Lowest byte first, whatever the machine's byte order: a content of 300 bytes (0x12C) is
    // written as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.append(char((length >> (8 * i)) & 0xff));
    out.append(digest(content));
    out.append(content);
    return out;
}

bool Pref::Unseal(const QByteArray& sealed, QByteArray& content)
{
    // The size test comes first because the loop below indexes bytes 4 to 7; a sealed empty
    // content is exactly 24 bytes and passes.
    if (sealed.size() < kHeader || !sealed.startsWith(QByteArray(kMagic, 4)))
        return false;
    quint32 length = 0;
    // The step through quint8 keeps a byte of 0x80 or more from being sign-extended into the
    // higher bytes.
    for (int i = 0; i < 4; ++i)
        length |= quint32(quint8(sealed[4 + i])) << (8 * i);
    if (qsizetype(length) != sealed.size() - kHeader)
        return false;
    QByteArray body = sealed.mid(kHeader);
    if (digest(body) != sealed.mid(8, kDigest))
        return false;
    // Assigned only now, so a rejected record leaves the caller's content untouched.
    content = std::move(body);
    return true;
}

int Pref::session(SqlConnection*& shared, CString& user)
{
    ProjectContext* context = ProjectContext::Current();
    if (!context || !context->IsLoggedOn() || !context->Shared())
        return LOGON_NOT_LOGGED_ON;
    shared = context->Shared();
    user = context->UserName();
    return 0;
}

int Pref::Fetch(const CString& owner, const CString& name, QByteArray& content)
{
    SqlConnection* shared = nullptr;
    CString user;
    if (const int rc = session(shared, user); rc != 0)
        return rc;
    SqlCursor cursor(false, shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT CONTENT FROM PREFERENCES WHERE APPLICATION = :app AND USR = :usr "
                       "AND OWNER = :owner AND NAME = :name"),
        {{"app", Application().toQString()},
         {"usr", user.toQString()},
         {"owner", owner.toQString()},
         {"name", name.toQString()}});
    if (rc == 0)
        rc = cursor.Fetch();
    // Having no row is an ordinary outcome with its own code, kept apart from database failures.
    if (rc == SQL_NO_DATA)
        return PREF_NOT_FOUND;
    if (rc != 0)
        return rc;
    if (!Unseal(cursor.Blob(0), content)) {
        qCWarning(lcPref).noquote() << "preference record" << owner.toQString() << name.toQString()
                                    << "is damaged; defaults are used";
        return PREF_CORRUPT;
    }
    return 0;
}

int Pref::Store(const CString& owner, const CString& name, const QByteArray& content, int flag1, int flag2,
                int flag3)
{
    SqlConnection* shared = nullptr;
    CString user;
    if (const int rc = session(shared, user); rc != 0)
        return rc;
    SqlCursor cursor(false, shared);
    // One statement inserts or overwrites, so storing twice leaves one row; it needs a unique key
    // over exactly the four conflict columns. The flags are written, but Fetch does not read them
    // back.
    int rc = cursor.Execute(
        QStringLiteral(
            "INSERT INTO PREFERENCES (APPLICATION, USR, OWNER, NAME, FLAG1, FLAG2, FLAG3, CONTENT, UPDATED) "
            "VALUES (:app, :usr, :owner, :name, :f1, :f2, :f3, :content, CURRENT_TIMESTAMP) "
            "ON CONFLICT (APPLICATION, USR, OWNER, NAME) DO UPDATE SET FLAG1 = EXCLUDED.FLAG1, "
            "FLAG2 = EXCLUDED.FLAG2, FLAG3 = EXCLUDED.FLAG3, CONTENT = EXCLUDED.CONTENT, "
            "UPDATED = EXCLUDED.UPDATED"),
        {{"app", Application().toQString()},
         {"usr", user.toQString()},
         {"owner", owner.toQString()},
         {"name", name.toQString()},
         {"f1", flag1},
         {"f2", flag2},
         {"f3", flag3},
         {"content", Seal(content)}});
    if (rc == 0)
        return shared->Commit();
    shared->Rollback();
    return rc;
}

int Pref::DeletePref(const CString& owner, const CString& name)
{
    SqlConnection* shared = nullptr;
    CString user;
    if (const int rc = session(shared, user); rc != 0)
        return rc;
    SqlCursor cursor(false, shared);
    const int rc =
        cursor.Execute(QStringLiteral("DELETE FROM PREFERENCES WHERE APPLICATION = :app AND USR = :usr "
                                      "AND OWNER = :owner AND NAME = :name"),
                       {{"app", Application().toQString()},
                        {"usr", user.toQString()},
                        {"owner", owner.toQString()},
                        {"name", name.toQString()}});
    // Deleting a record that does not exist also ends here: the row count is not looked at, and
    // the answer is the commit's.
    if (rc == 0)
        return shared->Commit();
    shared->Rollback();
    return rc;
}

int Pref::DeleteAll()
{
    SqlConnection* shared = nullptr;
    CString user;
    if (const int rc = session(shared, user); rc != 0)
        return rc;
    SqlCursor cursor(false, shared);
    // The parameter called name carries the user here, not a record's name.
    const int rc =
        cursor.Execute(QStringLiteral("DELETE FROM PREFERENCES WHERE APPLICATION = :app AND USR = :name"),
                       {{"app", Application().toQString()}, {"name", user.toQString()}});
    if (rc == 0)
        return shared->Commit();
    shared->Rollback();
    return rc;
}

std::unique_ptr<CArchive> Pref::CreateArchive(int, int)
{
    return std::make_unique<CArchive>(CArchive::store);
}

std::unique_ptr<CArchive> Pref::FetchPref(const CString& owner, const CString& name, int, int, int, int)
{
    QByteArray content;
    // Not found, damaged and database failure all become null; a caller that must tell them apart
    // uses Fetch or Load.
    if (Fetch(owner, name, content) != 0)
        return nullptr;
    return std::make_unique<CArchive>(content);
}

int Pref::StorePref(const CString& owner, const CString& name, CArchive& archive, int flag1, int flag2,
                    int flag3)
{
    // An archive opened for loading, or one without a file, is refused before the database is
    // touched.
    if (!archive.IsStoring() || !archive.GetFile())
        return SQL_ERR_GENERAL;
    return Store(owner, name, archive.GetFile()->ToByteArray(), flag1, flag2, flag3);
}

int Pref::Load(const CString& owner, const CString& name, const std::function<void(CArchive&)>& reader)
{
    QByteArray content;
    if (const int rc = Fetch(owner, name, content); rc != 0)
        return rc;
    // The archive is built inside the try, so an exception from its constructor is handled like
    // one from the reader. Exceptions of other types than the two caught here pass through to the
    // caller.
    try {
        CArchive loading(content);
        reader(loading);
        return 0;
    } catch (const CException& e) {
        qCWarning(lcPref).noquote() << "preference record" << owner.toQString() << name.toQString()
                                    << "cannot be read:" << e.GetErrorMessage().toQString();
    } catch (const std::exception& e) {
        qCWarning(lcPref).noquote() << "preference record" << owner.toQString() << name.toQString()
                                    << "cannot be read:" << e.what();
    }
    return PREF_CORRUPT;
}
