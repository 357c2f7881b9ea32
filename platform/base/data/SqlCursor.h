// A statement on a connection: prepare the text with `:name` binds, bind values by name, execute, fetch
// rows. A write opens the connection's transaction when none is open; SqlCommit or SqlRollback ends it
// (or the cursor itself when made with autoCommit). Values from input reach the database only as binds.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class SqlConnection;
class SqlStatement;

class SqlCursor
{
public:
    // On `connection`, or on this thread's current connection when null.
    explicit SqlCursor(bool autoCommit = false, SqlConnection* connection = nullptr);
    ~SqlCursor();

    SqlCursor(const SqlCursor&) = delete;
    SqlCursor& operator=(const SqlCursor&) = delete;

    int Prepare(const QString& sql);
    // `name` with or without the colon, any case. SQL_ERR_BIND when the statement has no such bind.
    int Bind(const QString& name, const QVariant& value);
    int Execute();
    // Prepare, bind in order of the map, execute.
    int Execute(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds = {});
    // 0 with a row, SQL_NO_DATA after the last one.
    int Fetch();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    QVariant Value(int column) const;
    bool IsNull(int column) const;
    QString Text(int column) const;
    qint64 Int(int column) const;
    double Double(int column) const;
    QByteArray Blob(int column) const;
    // A blob read straight into the caller's memory, for data too large to copy twice: the size in bytes
    // (-1 when null), then any part of it.
    qint64 BlobSize(int column) const;
    int ReadBlob(int column, qint64 offset, void* to, qint64 size) const;
    // For this cursor's statements, results in the back end's binary form where it has one, so large blobs
    // arrive without a text encoding. Only numbers, text and blobs read back that way.
    void PreferBinaryResults();
    // Selects the blob `column` of the one row of `table` whose `key` columns equal the given values, for
    // BlobSize and ReadBlob of column 0; Fetch answers SQL_NO_DATA when there is no such row. The fastest
    // way to a large blob: SQLite reads it from the file straight into the caller's memory, PostgreSQL
    // sends it in binary form.
    int SelectBlob(const QString& table, const QString& column,
                   std::initializer_list<std::pair<const char*, QVariant>> key);
    QDateTime DateTime(int column) const; // UTC
    qint64 RowsAffected() const;

    // The database server's current date and time.
    int SqlDate(QDateTime& out);

    SqlConnection* Connection() const { return m_connection; }

private:
    SqlConnection* m_connection;
    bool m_autoCommit;
    bool m_binaryResults = false;
    std::unique_ptr<SqlStatement> m_statement;
    QStringList m_names;
    std::vector<QVariant> m_values;
    std::vector<bool> m_bound;
};

// End the transaction of this thread's current connection.
int SqlCommit();
int SqlRollback();
// A new object id from the current connection's schema.
int SqlNextId(quint32& id);
