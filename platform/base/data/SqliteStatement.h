// One prepared statement of the embedded back end. A read steps through its rows as they are fetched,
// holding the session's read of the database meanwhile; a write reads its returned rows at once, so that it
// is finished before the commit. Before the session takes the write lock, its open reads take their
// remaining rows into memory (FinishRead): a read still open would keep the session from waiting its turn.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <base/data/SqlStatement.h>

class SqliteConnection;
struct sqlite3_blob;
struct sqlite3_stmt;

class SqliteStatement final : public SqlStatement
{
public:
    SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement, QStringList names);
    ~SqliteStatement() override;

    int Execute(const std::vector<QVariant>& values) override;
    int Next() override;
    int ColumnCount() const override;
    QString ColumnName(int column) const override;
    QVariant Value(int column) const override;
    void ReadBlobsInPlace(const QByteArray& table, const QByteArray& column) override;
    qint64 BlobSize(int column) const override;
    int ReadBlob(int column, qint64 offset, void* to, qint64 size) const override;
    qint64 RowsAffected() const override;
    bool IsReadOnly() const override;

    // Reads the rows not yet fetched into memory and lets go of the database; fetching goes on from
    // memory with the same rows, and an error met on the way comes after the last of them.
    void FinishRead();
    // The session is closing: nothing of it may be touched any more.
    void Orphan() { m_orphaned = true; }

private:
    int bind(int index, const QVariant& value);
    int step();
    QVariant columnValue(int column) const;
    std::vector<QVariant> currentRow() const;
    sqlite3_blob* rowBlob() const;
    void closeBlob() const;
    int outOfRange() const;

    SqliteConnection& m_connection;
    sqlite3_stmt* m_statement;
    QStringList m_names;
    bool m_orphaned = false;
    // Stepping: the first row waits for its Next; the caller is on a row; no row is left.
    bool m_pendingRow = false;
    bool m_onRow = false;
    bool m_done = false;
    // Rows held in memory: a write's returned rows, or a read's that FinishRead took.
    bool m_buffered = false;
    std::vector<std::vector<QVariant>> m_rows;
    int m_row = -1;
    int m_failedAfterRows = 0;
    // Reading blobs in place: the table and column, and the handle open on the current row.
    QByteArray m_blobTable;
    QByteArray m_blobColumn;
    mutable sqlite3_blob* m_blob = nullptr;
    mutable qint64 m_blobRow = 0;
};
