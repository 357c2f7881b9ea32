#include <QCryptographicHash>
#include <base/data/AuditChain.h>
#include <base/data/AuditHeadCopy.h>
#include <base/data/AuditorBase.h>
#include <base/data/SignOffChain.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace {

// Each field with its length before it, so that no two different records give the same bytes.
void add(QCryptographicHash& hash, const QString& field)
{
    const QByteArray bytes = field.toUtf8();
    hash.addData(QByteArray::number(bytes.size()) + ':');
    hash.addData(bytes);
}

// The hash the trail's first record follows: that of the last record a purge removed, "" when none was.
int anchorHash(SqlConnection& connection, QString& out)
{
    out.clear();
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("SELECT HASH FROM AUDITANCHOR ORDER BY ID DESC LIMIT 1"));
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0)
        out = cursor.Text(0);
    return rc == SQL_NO_DATA ? 0 : rc;
}

bool matches(const StoredAuditRecord& row, const QString& previous)
{
    return row.hash == AuditChain::Hash(previous, row.id, row.dated, row.record);
}

} // namespace

const QString& StoredAuditRecord::Columns()
{
    static const QString columns =
        QStringLiteral("ID, DATED, ACTION, USR, STATION, PROJECT, TEXT1, TEXT2, TEXT3, COMMENTS, KEY, HASH");
    return columns;
}

StoredAuditRecord StoredAuditRecord::FromCursor(const SqlCursor& cursor)
{
    StoredAuditRecord row;
    row.id = quint32(cursor.Int(0));
    // The stored date text as the chain hashed it: to the second, whatever the database appends.
    row.dated = cursor.Text(1).left(19);
    row.record.action = int(cursor.Int(2));
    row.record.user = cursor.Text(3);
    row.record.station = cursor.Text(4);
    row.record.project = cursor.Text(5);
    row.record.text1 = cursor.Text(6);
    row.record.text2 = cursor.Text(7);
    row.record.text3 = cursor.Text(8);
    row.record.comment = cursor.Text(9);
    row.record.key = cursor.Text(10);
    row.hash = cursor.Text(11);
    return row;
}

QString AuditChain::Hash(const QString& previous, quint32 id, const QString& dated, const AuditRecord& r)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& field :
         {previous, QString::number(id), dated, QString::number(r.action), r.user.toQString(),
          r.station.toQString(), r.project.toQString(), r.text1.toQString(), r.text2.toQString(),
          r.text3.toQString(), r.comment.toQString(), r.key.toQString()})
        add(hash, field);
    return QString::fromLatin1(hash.result().toHex());
}

int AuditChain::LastRecord(SqlConnection& connection, quint32& id, QString& hash)
{
    id = 0;
    hash.clear();
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("SELECT ID, HASH FROM AUDITTRAIL ORDER BY ID DESC LIMIT 1"));
    if (rc == 0)
        rc = cursor.Fetch();
    if (rc == 0) {
        id = quint32(cursor.Int(0));
        hash = cursor.Text(1);
    }
    // A trail that a purge emptied goes on from the last record removed.
    return rc == SQL_NO_DATA ? anchorHash(connection, hash) : rc;
}

namespace {

// Where the walk of the whole trail met the head's last record and what came after it.
struct EndSeen
{
    bool found = false;     // the head's last record is in the trail
    quint32 firstAfter = 0; // the first record after it
};

// The trail's end against its head, once the chain held up to it.
void compareEnd(AuditChain::Report& out, const EndSeen& seen)
{
    const AuditHead& head = out.head;
    if (head.lastId != 0 && !seen.found)
        out.end = AuditChain::Report::End::Missing;
    else if (seen.firstAfter != 0)
        out.firstBroken = seen.firstAfter; // written after the end by anything but the program
    else if (out.records != head.records)
        out.end = AuditChain::Report::End::Miscounted;
}

} // namespace

int AuditChain::Verify(SqlConnection& connection, Report& out, const AuditHead* copy)
{
    out = Report();
    AuditHead::State state = AuditHead::State::Unanchored;
    int rc = AuditHead::Read(connection, out.head, state);
    // A head row deleted or put back is no reason to anchor the trail where it ends now, nor is a head
    // anchored afresh at a trail that lost the copy's last record.
    bool held = true;
    if (rc == 0 && copy != nullptr)
        rc = AuditHeadCopy::Holds(connection, *copy, held);
    const bool putBack = rc == 0 && copy != nullptr && state == AuditHead::State::Anchored &&
                         (copy->lastId > out.head.lastId || !held);
    if (rc == 0 && copy != nullptr && copy->lastId != 0 &&
        (state == AuditHead::State::Unanchored || putBack)) {
        out.head = *copy;
        out.headFromCopy = true;
        state = AuditHead::State::Anchored;
    }
    const bool anchored = state == AuditHead::State::Anchored;
    SqlCursor cursor(false, &connection);
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("SELECT %1 FROM AUDITTRAIL ORDER BY ID").arg(StoredAuditRecord::Columns()));
    QString previous;
    if (rc == 0)
        rc = anchorHash(connection, previous);
    bool chained = false;
    EndSeen seen;
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        const StoredAuditRecord row = StoredAuditRecord::FromCursor(cursor);
        ++out.records;
        const bool beforeChain =
            !chained && (!anchored || out.head.chainStart == 0 || row.id < out.head.chainStart);
        if (row.hash.isEmpty() && beforeChain)
            continue;
        chained = true;
        // The head's last record edited with its hash made again still follows its predecessor.
        const bool endChanged = anchored && row.id == out.head.lastId && row.hash != out.head.lastHash;
        if (row.hash.isEmpty() || !matches(row, previous) || endChanged) {
            out.firstBroken = row.id;
            return 0;
        }
        seen.found = seen.found || row.id == out.head.lastId;
        if (anchored && row.id > out.head.lastId && seen.firstAfter == 0)
            seen.firstAfter = row.id;
        previous = row.hash;
    }
    if (rc != SQL_NO_DATA)
        return rc;
    rc = 0;
    if (state == AuditHead::State::Forged)
        out.end = Report::End::Forged;
    else if (anchored) {
        compareEnd(out, seen);
        if (putBack && out.end == Report::End::Held && out.firstBroken == 0)
            out.end = Report::End::Forged; // the records are all there, the head was put back
        rc = SignOffChain::FirstUnnamed(connection, out.head.signOffsFrom, out.signOffUnnamed);
    } else {
        out.end = Report::End::AnchoredNow;
        rc = AuditHead::AnchorAtEnd(connection, out.head);
    }
    return rc;
}

int AuditChain::VerifyEnd(SqlConnection& connection, bool& intact, const AuditHead* copy)
{
    intact = true;
    AuditHead head;
    AuditHead::State state = AuditHead::State::Unanchored;
    if (const int rc = AuditHead::Read(connection, head, state))
        return rc;
    if (copy != nullptr) {
        bool behind = false;
        AuditHead followed = *copy;
        bool moved = false;
        if (const int rc = AuditHeadCopy::Follow(connection, followed, behind, moved))
            return rc;
        if (behind) {
            intact = false;
            return 0;
        }
    }
    SqlCursor cursor(false, &connection);
    int rc = cursor.Execute(QStringLiteral("SELECT %1 FROM AUDITTRAIL ORDER BY ID DESC LIMIT 2")
                                .arg(StoredAuditRecord::Columns()));
    std::vector<StoredAuditRecord> rows;
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        rows.push_back(StoredAuditRecord::FromCursor(cursor));
    if (rc != SQL_NO_DATA)
        return rc;
    const quint32 lastId = rows.empty() ? 0 : rows.front().id;
    const QString lastHash = rows.empty() ? QString() : rows.front().hash;
    if (state == AuditHead::State::Forged ||
        (state == AuditHead::State::Anchored && (head.lastId != lastId || head.lastHash != lastHash))) {
        intact = false;
        return 0;
    }
    if (rows.empty() || rows.front().hash.isEmpty())
        return 0;
    // The last record follows the one before it, or starts the chain when that one has no hash, or
    // follows the last record a purge removed when it is the only one left.
    QString previous = rows.size() > 1 ? rows.back().hash : QString();
    if (rows.size() == 1)
        if (const int anchored = anchorHash(connection, previous))
            return anchored;
    intact = matches(rows.front(), previous);
    return 0;
}
