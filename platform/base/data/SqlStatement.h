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
    virtual qint64 RowsAffected() const = 0;
    virtual bool IsReadOnly() const = 0;
};
