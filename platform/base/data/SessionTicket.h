// A logged-on user's proof for another process of the laboratory (the acquisition server acts for the user
// who queues a run). A context that has authenticated its user draws a ticket: a random key of which the
// shared schema keeps only the hash, so a reader of the database cannot act as the user. The holder proves
// it on a nonce of the verifier's, as SCRAM does: the proof is the key masked by a keyed hash of the nonce
// under the key's hash, so the verifier recovers the key and compares its hash, and a proof seen on the wire
// is worth nothing for another nonce. Tickets expire; a context draws a new one when half the life is gone.
#pragma once

#include <QByteArray>
#include <QString>
#include <framework/core/CString.h>

class SqlConnection;
class User;

class SessionTicket
{
public:
    static constexpr qint64 kLifeSeconds = 24 * 3600;
    static constexpr int kKeyBytes = 32;

    QString id;     // names the ticket's row; not secret
    QByteArray key; // the secret: never stored, logged or sent
    qint64 expires = 0;

    // The current context's ticket when it is logged on as `user` (any case): 0, LOGON_NOT_LOGGED_ON when
    // it is not, or the database's failure to store a new one.
    static int ForCurrentUser(const CString& user, SessionTicket& out);
    // Draws a new ticket for `user` and stores its hash (expired tickets go at the same time).
    static int Issue(SqlConnection& shared, const User& user, SessionTicket& out);

    // This ticket's proof on `nonce`.
    QByteArray Proof(const QByteArray& nonce) const;
    // Checks a proof on `nonce` for ticket `id` of the user `user`: 0 with the user's row in `account`;
    // LOGON_NO_CREDENTIAL for a ticket unknown, expired, another user's or a wrong proof;
    // LOGON_USER_DISABLED; or a database failure.
    static int Verify(SqlConnection& shared, const QString& id, const QByteArray& nonce,
                      const QByteArray& proof, const CString& user, User& account);
};
