/*
 * Checks and normalises names that are put into statement text unquoted. IsValid and IsKeyword are
 * separate tests: FROM passes the first and is caught only by the second. Canonical changes case
 * and checks nothing, so validate a name as well before using it.
 */
#include <QRegularExpression>
#include <QSet>
#include <base/data/SqlIdentifier.h>
#include <sqlite3.h>

namespace SqlIdentifier {

bool IsValid(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    // Names SQLite or PostgreSQL give a meaning of their own; a schema of that name would shadow them.
    static const QSet<QString> reserved = {QStringLiteral("MAIN"),   QStringLiteral("TEMP"),
                                           QStringLiteral("PUBLIC"), QStringLiteral("INFORMATION_SCHEMA"),
                                           QStringLiteral("SELECT"), QStringLiteral("TABLE"),
                                           QStringLiteral("USER"),   QStringLiteral("ALL"),
                                           QStringLiteral("SCHEMA"), QStringLiteral("TEMPORARY")};
    if (!pattern.match(name).hasMatch())
        return false;
    // The reserved words and prefixes are upper case, so the name is compared in that form:
    // pg_temp becomes PG_TEMP and is refused by its prefix.
    const QString upper = name.toUpper();
    return !reserved.contains(upper) && !upper.startsWith(QStringLiteral("PG_")) &&
           !upper.startsWith(QStringLiteral("SQLITE_"));
}

bool IsKeyword(const QString& name)
{
    // SQLite's own keyword list decides, ignoring case, whichever back end is in use.
    const QByteArray word = name.toLatin1();
    return sqlite3_keyword_check(word.constData(), int(word.size())) != 0;
}

QString Canonical(const QString& name)
{
    return name.toUpper();
}

bool IsShared(const QString& schema)
{
    return schema.compare(QLatin1String(SharedSchema), Qt::CaseInsensitive) == 0;
}

} // namespace SqlIdentifier
