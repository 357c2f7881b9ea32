/*
 * Turns an audit head into signed CBOR bytes and judges such a copy against the trail. Encode and
 * Decode share one signing helper, so bytes are taken only when signing the decoded fields again
 * gives the stored signature. Follow reads the schema's head, lets Holds look for the copy's last
 * record, and only then may replace the copy. The one shared state is the installed source: until
 * SetSource has run, FromSource answers false.
 */
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFileInfo>
#include <base/data/AuditHeadCopy.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlDatabaseLocation.h>
#include <base/data/SqlStatus.h>

namespace {

using AuditHeadCopy::Source;

// The database is signed with the head, so that a copy is taken for no other laboratory's trail.
int sign(const AuditHead& head, const QString& database, QString& out)
{
    // Only this local head carries the longer hash: "ab" for the database /data/lab is signed as
    // "ab", a line end and /data/lab, while the caller's head keeps "ab".
    AuditHead named = head;
    named.lastHash += QLatin1Char('\n') + database;
    return AuditHead::Sign(named, out);
}

Source& source()
{
    static Source installed;
    return installed;
}

} // namespace

namespace AuditHeadCopy {

void SetSource(Source installed)
{
    source() = std::move(installed);
}

bool FromSource(const SqlDatabaseLocation& location, AuditHead& out)
{
    out = AuditHead();
    return source() && source()(location, out);
}

QString DatabaseOf(const SqlDatabaseLocation& location)
{
    if (location.backend != SqlDatabaseLocation::Backend::SQLite)
        return location.Describe();
    // The canonical path resolves links, so two ways to the same folder give one name; it is empty
    // for a folder that does not exist, and then the cleaned absolute path stands in.
    const QString canonical = QFileInfo(location.folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(location.folder).absolutePath()) : canonical;
}

int Encode(const AuditHead& head, const QString& database, QByteArray& out)
{
    QString signature;
    if (const int rc = sign(head, database, signature))
        return rc;
    const QCborMap map{{QStringLiteral("records"), head.records},
                       {QStringLiteral("lastId"), qint64(head.lastId)},
                       {QStringLiteral("lastHash"), head.lastHash},
                       {QStringLiteral("chainStart"), qint64(head.chainStart)},
                       {QStringLiteral("signOffsFrom"), qint64(head.signOffsFrom)},
                       {QStringLiteral("signature"), signature},
                       {QStringLiteral("database"), database}};
    out = map.toCborValue().toCbor();
    return 0;
}

bool Decode(const QByteArray& bytes, AuditHead& out, QString& database)
{
    out = AuditHead();
    database.clear();
    const QCborValue value = QCborValue::fromCbor(bytes);
    if (!value.isMap())
        return false;
    const QCborMap map = value.toMap();
    AuditHead head;
    head.records = map.value(QStringLiteral("records")).toInteger();
    head.lastId = quint32(map.value(QStringLiteral("lastId")).toInteger());
    head.lastHash = map.value(QStringLiteral("lastHash")).toString();
    head.chainStart = quint32(map.value(QStringLiteral("chainStart")).toInteger());
    head.signOffsFrom = quint32(map.value(QStringLiteral("signOffsFrom")).toInteger());
    const QString named = map.value(QStringLiteral("database")).toString();
    QString expected;
    // A missing key reads as 0 or empty text and so fails here like a changed one. The outputs are
    // filled only after the match; until then they stay cleared.
    if (sign(head, named, expected) != 0 || expected != map.value(QStringLiteral("signature")).toString())
        return false;
    out = head;
    database = named;
    return true;
}

int Holds(SqlConnection& connection, const AuditHead& copy, bool& held)
{
    held = true;
    if (copy.lastId == 0)
        return 0;
    // A copy older than the last purge names a record that went the proper way.
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("SELECT MAX(ID) FROM AUDITANCHOR"));
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc != 0)
        return rc;
    // With the anchor at 500, a copy ending at 420 or at 500 itself holds without a look at the
    // trail. MAX over an empty table gives a null row, hence the null check.
    if (!cursor.IsNull(0) && cursor.Int(0) >= qint64(copy.lastId))
        return 0;
    rc = cursor.Execute(QStringLiteral("SELECT HASH FROM AUDITTRAIL WHERE ID = :id"),
                        {{"id", qint64(copy.lastId)}});
    if (rc == 0)
        rc = cursor.Fetch();
    // No such record is an answer, not an error: held turns false and 0 is returned. After another
    // failure held is false too, so callers check the result first.
    held = rc == 0 && cursor.Text(0) == copy.lastHash;
    return rc == SQL_NO_DATA ? 0 : rc;
}

int Follow(SqlConnection& connection, AuditHead& copy, bool& behind, bool& moved)
{
    behind = false;
    moved = false;
    AuditHead head;
    AuditHead::State state = AuditHead::State::Unanchored;
    bool held = true;
    int rc = AuditHead::Read(connection, head, state);
    if (rc == 0)
        rc = Holds(connection, copy, held);
    if (rc != 0)
        return rc;
    // A head row deleted or put back to an older one: the copy is the later of the two.
    behind = !held || (state == AuditHead::State::Anchored && head.lastId < copy.lastId);
    // A copy at 120 with the head at 118 is behind and stays. With the head at 130 and record 120
    // unchanged, it moves to 130. Without an anchored head the copy is never replaced.
    if (behind || state != AuditHead::State::Anchored ||
        (head.lastId == copy.lastId && head.records == copy.records && head.lastHash == copy.lastHash &&
         head.chainStart == copy.chainStart && head.signOffsFrom == copy.signOffsFrom))
        return 0;
    copy = head;
    moved = true;
    return 0;
}

} // namespace AuditHeadCopy
