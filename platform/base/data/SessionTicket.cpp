/*
 * Issues short-lived tickets with which a logged-on user proves an identity on another connection
 * without sending the ticket's key in clear. ForCurrentUser takes a ticket from the process-wide
 * cache or draws one through Issue, which stores only the hash of the key. Proof masks the key for
 * one nonce; Verify removes the mask with the stored hash and checks that the recovered key has
 * that hash. Both sides must therefore use the same nonce.
 */
#include "SessionTicket.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>
#include <map>
#include <mutex>
#include <sodium.h>

namespace {

// A nonce shorter than this cannot make a proof good for one connection only.
constexpr int kMinNonceBytes = 16;
// Written as hex, so a ticket id made here has 32 characters.
constexpr int kIdBytes = 16;

qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // sodium_init gives 1 when the library is already set up, so only a negative value is a
    // failure. Going on without it could yield weak keys, hence the abort.
    if (sodium_init() < 0)
        std::abort();
    randombytes_buf(bytes.data(), std::size_t(bytes.size()));
    return bytes;
}

QByteArray keyHash(const QByteArray& key)
{
    return QCryptographicHash::hash(key, QCryptographicHash::Sha256);
}

// The mask a proof puts over the key: a keyed hash of the nonce under the key's hash.
QByteArray mask(const QByteArray& hash, const QByteArray& nonce)
{
    return QMessageAuthenticationCode::hash(nonce, hash, QCryptographicHash::Sha256);
}

// Applying the same mask twice restores the input: 0x5A ^ 0x0F is 0x55, and 0x55 ^ 0x0F is 0x5A
// again. The second array must be at least as long as the first, whose length rules the loop.
QByteArray exclusiveOr(const QByteArray& a, const QByteArray& b)
{
    QByteArray out(a.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < a.size(); ++i)
        out[i] = char(a[i] ^ b[i]);
    return out;
}

// The tickets this process has drawn, by database and user: one serves every connection of the user.
struct TicketCache
{
    std::mutex mutex;
    std::map<QString, SessionTicket> tickets;
};

TicketCache& cache()
{
    static TicketCache instance;
    return instance;
}

} // namespace

int SessionTicket::ForCurrentUser(const CString& user, SessionTicket& out)
{
    const ProjectContext* context = ProjectContext::Current();
    if (!context || !context->IsLoggedOn() || user.IsEmpty() || context->UserName().CompareNoCase(user) != 0)
        return LOGON_NOT_LOGGED_ON;
    // The database is part of the name because user ids are unique only within one database.
    const QString name = context->Location().Describe() + u'\n' + QString::number(context->GetUser().id);
    TicketCache& tickets = cache();
    // Held until the return, also while a ticket is issued, so two threads asking at once do not
    // both draw one.
    std::lock_guard lock(tickets.mutex);
    const auto it = tickets.tickets.find(name);
    // Only a ticket with more than half its life left is handed out again; the receiver thus has
    // time to use it.
    if (it != tickets.tickets.end() && it->second.expires - now() > kLifeSeconds / 2) {
        out = it->second;
        return 0;
    }
    SqlConnection* shared = context->Shared();
    if (!shared)
        return LOGON_NOT_LOGGED_ON;
    SessionTicket fresh;
    if (const int rc = Issue(*shared, context->GetUser(), fresh); rc != 0)
        return rc;
    // Cached only after Issue has committed, so the cache holds no ticket that the database lacks.
    tickets.tickets[name] = fresh;
    out = fresh;
    return 0;
}

namespace {

// Stores the ticket with its key's hash. On the server, where the program's role may not write tickets, the
// owner's function gives the ticket its id and end itself.
int storeTicket(SqlConnection& shared, const User& user, SessionTicket& ticket)
{
    const QString hash = QString::fromLatin1(keyHash(ticket.key).toHex());
    SqlCursor cursor(false, &shared);
    if (shared.GetBackend() == SqlConnection::Backend::PostgreSQL) {
        int rc = cursor.Execute(QStringLiteral("SELECT TICKET_ID, EXPIRES_AT FROM SESSIONTICKET_ISSUE("
                                               "CAST(:user AS BIGINT), CAST(:hash AS VARCHAR))"),
                                {{"user", qint64(user.id)}, {"hash", hash}});
        if (rc == 0)
            rc = cursor.Fetch();
        if (rc == 0) {
            ticket.id = cursor.Text(0);
            ticket.expires = cursor.Int(1);
        }
        // A missing row is turned into a general error, since the function must give an id and an
        // end for the ticket to be usable.
        return rc == SQL_NO_DATA ? SQL_ERR_GENERAL : rc;
    }
    ticket.id = QString::fromLatin1(randomBytes(kIdBytes).toHex());
    ticket.expires = now() + SessionTicket::kLifeSeconds;
    // Expired tickets are cleared whenever a new one is stored.
    int rc =
        cursor.Execute(QStringLiteral("DELETE FROM SESSIONTICKETS WHERE EXPIRES < :now"), {{"now", now()}});
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO SESSIONTICKETS (TICKET, USER_ID, KEYHASH, EXPIRES) "
                           "VALUES (:ticket, :user, :hash, :expires)"),
            {{"ticket", ticket.id}, {"user", qint64(user.id)}, {"hash", hash}, {"expires", ticket.expires}});
    return rc;
}

} // namespace

// Ends the transaction on the given connection, by commit or rollback, so a caller should have no
// unfinished work on it. The output is set only on success.
int SessionTicket::Issue(SqlConnection& shared, const User& user, SessionTicket& out)
{
    SessionTicket ticket;
    ticket.key = randomBytes(kKeyBytes);
    int rc = storeTicket(shared, user, ticket);
    if (rc != 0) {
        shared.Rollback();
        return rc;
    }
    if (rc = shared.Commit(); rc != 0)
        return rc;
    out = ticket;
    return 0;
}

QByteArray SessionTicket::Proof(const QByteArray& nonce) const
{
    return exclusiveOr(key, mask(keyHash(key), nonce));
}

int SessionTicket::Verify(SqlConnection& shared, const QString& id, const QByteArray& nonce,
                          const QByteArray& proof, const CString& user, User& account)
{
    // The length check on the proof also protects the exclusive-or below, which runs over the
    // proof's length.
    if (id.isEmpty() || nonce.size() < kMinNonceBytes || proof.size() != kKeyBytes)
        return LOGON_NO_CREDENTIAL;
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT USER_ID, KEYHASH, EXPIRES FROM SESSIONTICKETS WHERE TICKET = :ticket"),
        {{"ticket", id}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == SQL_NO_DATA)
        return LOGON_NO_CREDENTIAL;
    if (rc != 0)
        return rc;
    const qint64 owner = cursor.Int(0);
    const QByteArray stored = QByteArray::fromHex(cursor.Text(1).toLatin1());
    const qint64 expires = cursor.Int(2);
    // The proof is the key under the mask, so masking it again gives the key back. Only the right
    // key hashes to the stored value; another key, or a proof made for another nonce, gives a
    // different hash.
    const QByteArray claimed = keyHash(exclusiveOr(proof, mask(stored, nonce)));
    // A ticket is already invalid in the second it expires. The sizes are compared first because
    // sodium_memcmp reads the same number of bytes from both; its running time does not tell where
    // they differ.
    if (expires <= now() || stored.size() != claimed.size() ||
        sodium_memcmp(stored.constData(), claimed.constData(), std::size_t(stored.size())) != 0)
        return LOGON_NO_CREDENTIAL;
    // The ticket must belong to the user named: a good proof sent with another user's name gets
    // the same answer as a bad one.
    if (rc = User::Fetch(shared, user, account); rc == LOGON_UNKNOWN_USER || (rc == 0 && account.id != owner))
        return LOGON_NO_CREDENTIAL;
    if (rc != 0)
        return rc;
    // Checked last, so only the holder of a valid ticket learns that the account is disabled.
    return account.disabled ? LOGON_USER_DISABLED : 0;
}
