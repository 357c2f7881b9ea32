/*
 * Computes a SHA-256 over a stored signature row and looks for signatures that the audit trail
 * does not vouch for. The hash taken when a signature is recorded and the one recomputed in the
 * later check come from the same helper, so the two can be compared as text. The check first loads
 * the id and hash pairs from the sign-off records, then walks the signatures in id order and stops
 * at the first without a match.
 */
#include <QCryptographicHash>
#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/SignOffChain.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <map>

namespace {

// The order of these columns is part of the hash: a column added, dropped or moved changes the
// hash of rows already recorded. ID must stay first, since FirstUnnamed reads it as column 0.
const QString kSignOffColumns =
    QStringLiteral("ID, DATED, USR, OBJTYPE, OBJID, OBJVERSION, OBJNAME, CATEGORY, REASON, COMMENTS");
constexpr int kColumnCount = 10;

// Each column as the database gives it back, with its length before it.
QString rowHash(const SqlCursor& cursor)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int column = 0; column < kColumnCount; ++column) {
        const QByteArray bytes = cursor.Text(column).toUtf8();
        // The length keeps neighbouring columns apart: "ab","c" is hashed as "2:ab1:c" but
        // "a","bc" as "1:a2:bc".
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

int SignOffChain::Hash(SqlConnection& connection, quint32 id, QString& out)
{
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("SELECT %1 FROM SIGNOFF WHERE ID = :id").arg(kSignOffColumns),
                            {{"id", qint64(id)}});
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0)
        out = rowHash(cursor);
    return rc;
}

int SignOffChain::FirstUnnamed(SqlConnection& connection, quint32 from, quint32& out)
{
    out = 0;
    // Which signature each sign-off record names (TEXT2) and with what hash (TEXT3).
    std::multimap<QString, QString> named;
    SqlCursor records(false, &connection);
    int rc = records.Execute(QStringLiteral("SELECT TEXT2, TEXT3 FROM AUDITTRAIL WHERE ACTION IN (:action, :result1, "
                                            ":result2, :validation1, :validation2)"),
                             {{"action", int(AuditorBase::SignOff)},
                              {"result1", int(AuditorBase::ResultSignedLevel1)},
                              {"result2", int(AuditorBase::ResultSignedLevel2)},
                              {"validation1", int(AuditorBase::ValidationResultSignedLevel1)},
                              {"validation2", int(AuditorBase::ValidationResultSignedLevel2)}});
    while (rc == 0 && (rc = records.Fetch()) == 0)
        named.emplace(records.Text(0), records.Text(1));
    // Anything but SQL_NO_DATA means the records were not read to the end, and a partial map would
    // make good signatures look unnamed.
    if (rc != SQL_NO_DATA)
        return rc;
    SqlCursor rows(false, &connection);
    rc = rows.Execute(
        QStringLiteral("SELECT %1 FROM SIGNOFF WHERE ID >= :from ORDER BY ID").arg(kSignOffColumns),
        {{"from", qint64(from)}});
    while (rc == 0 && (rc = rows.Fetch()) == 0) {
        const auto [first, last] = named.equal_range(rows.Text(0));
        const QString hash = rowHash(rows);
        // An id that no record names gives an empty range, for which none_of is true, so it is
        // reported too.
        if (std::none_of(first, last, [&](const auto& entry) { return entry.second == hash; })) {
            out = quint32(rows.Int(0));
            return 0;
        }
    }
    return rc == SQL_NO_DATA ? 0 : rc;
}
