// One prepared statement of a back end. SqlCursor is the interface code uses; this is what it drives.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

class SqlStatement
{
public:
    virtual ~SqlStatement() = default;

    // Runs the statement with one value per placeholder; rows are then read with Next.
    virtual int Execute(const std::vector<QVariant>& values) = 0;
    // 0 with a row, SQL_NO_DATA after the last one, or an error.
    virtual int Next() = 0;
    virtual int ColumnCount() const = 0;
    virtual QString ColumnName(int column) const = 0;
    virtual QVariant Value(int column) const = 0;
    // A blob column of the current row read in place, so that large data reaches the caller's memory in one
    // copy: its size in bytes (-1 when null), and `size` bytes from `offset` copied to `to`. Text columns
    // read as their UTF-8 bytes.
    virtual qint64 BlobSize(int column) const = 0;
    virtual int ReadBlob(int column, qint64 offset, void* to, qint64 size) const = 0;
    // Asks for the back end's binary form of the results of the next Execute, where it has one, so that blobs
    // arrive without a text encoding. Only numbers, text and blobs read back in that form.
    virtual void PreferBinaryResults() {}
    // For a back end with row ids (SQLite): the statement selects the row id of `table`, and BlobSize and
    // ReadBlob of column 0 read that row's blob `column` from the file in place, with no copy in between.
    virtual void ReadBlobsInPlace(const QByteArray& /*table*/, const QByteArray& /*column*/) {}
    virtual qint64 RowsAffected() const = 0;
    virtual bool IsReadOnly() const = 0;
};
