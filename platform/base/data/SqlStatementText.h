// The statement text that code writes (`:name` binds) turned into what a back end executes: positional
// placeholders and the list of bind names in order. Quoted text, quoted identifiers, comments and `::`
// casts are left alone, so a colon inside a literal is never taken for a bind.
#pragma once

#include <QString>
#include <QStringList>

struct SqlStatementText
{
    enum class Style
    {
        QuestionNumbered,
        DollarNumbered
    }; // "?1" (SQLite) or "$1" (libpq)

    QString text;      // the rewritten statement
    QStringList names; // bind names (upper case, without the colon); placeholder n is names[n-1]

    static SqlStatementText Rewrite(const QString& sql, Style style);

    // The first word of the statement, upper case (SELECT, INSERT, WITH, ...).
    static QString FirstWord(const QString& sql);
};
