#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <base/data/Migrations.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace Migrations {
namespace {

QString folderOf(SchemaKind kind)
{
    return kind == SchemaKind::Shared ? QStringLiteral(":/db/shared") : QStringLiteral(":/db/project");
}

// The one difference the migrations' text has between the back ends.
QString forBackend(QString text, SqlConnection::Backend backend)
{
    if (backend == SqlConnection::Backend::PostgreSQL) {
        static const QRegularExpression blob(QStringLiteral("\\bBLOB\\b"));
        text.replace(blob, QStringLiteral("BYTEA"));
    }
    return text;
}

int recorded(SqlConnection& connection, QSet<QString>& names)
{
    int rc = connection.ExecScript(QStringLiteral("CREATE TABLE IF NOT EXISTS SCHEMA_MIGRATIONS ("
                                                  "NAME VARCHAR(200) PRIMARY KEY, "
                                                  "APPLIED TIMESTAMP DEFAULT CURRENT_TIMESTAMP)"));
    SqlCursor cursor(false, &connection);
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("SELECT NAME FROM SCHEMA_MIGRATIONS"));
    while (rc == 0 && (rc = cursor.Fetch()) == 0)
        names.insert(cursor.Text(0));
    return rc == SQL_NO_DATA ? 0 : rc;
}

} // namespace

QStringList Available(SchemaKind kind)
{
    QStringList names = QDir(folderOf(kind)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

int Apply(SqlConnection& connection, SchemaKind kind, QStringList* applied)
{
    if (connection.InTransaction())
        return connection.Report(SQL_ERR_TRANSACTION,
                                 QStringLiteral("migrations need their own transactions"));
    QSet<QString> done;
    if (const int rc = recorded(connection, done); rc != 0)
        return rc;
    for (const QString& name : Available(kind)) {
        if (done.contains(name))
            continue;
        QFile file(folderOf(kind) + u'/' + name);
        if (!file.open(QIODevice::ReadOnly))
            return connection.Report(SQL_ERR_GENERAL,
                                     QStringLiteral("migration %1 cannot be read").arg(name));
        const QString text = forBackend(QString::fromUtf8(file.readAll()), connection.GetBackend());
        int rc = connection.Begin();
        if (rc == 0)
            rc = connection.ExecScript(text);
        SqlCursor record(false, &connection);
        if (rc == 0)
            rc = record.Execute(QStringLiteral("INSERT INTO SCHEMA_MIGRATIONS (NAME) VALUES (:name)"),
                                {{"name", name}});
        if (rc == 0)
            rc = connection.Commit();
        if (rc != 0) {
            connection.Rollback();
            return rc;
        }
        if (applied)
            applied->append(name);
    }
    return 0;
}

} // namespace Migrations
