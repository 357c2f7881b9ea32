// Another process writing a laboratory database and holding its transaction open until told to commit:
// Debian's sqlite3 shell on an SQLite folder, psql on a PostgreSQL database. It moves a project schema's id
// sequence, so on SQLite every writer of that schema waits for it, and on PostgreSQL every NextId does.
#pragma once

#include <QProcess>
#include <QString>
#include <base/data/SqlDatabaseLocation.h>

namespace testdb {

class OtherProcessWriter
{
public:
    ~OtherProcessWriter();

    // Starts the process and waits (bounded) until it holds the id sequence of `schema`; false when it does
    // not, with the reason in Why().
    bool Hold(const SqlDatabaseLocation& location, const QString& schema);
    // Commits and waits (bounded) for the process to end; false when it did not.
    bool Commit();
    const QString& Why() const { return m_why; }

private:
    QProcess m_process;
    QString m_why;
};

} // namespace testdb
