/*
 * Checks two steps that work on text alone and need no database: turning named binds into numbered
 * placeholders, and deciding which names may serve as identifiers. Statements are rewritten once
 * per placeholder style and compared whole, so the text around the binds must come through
 * unchanged.
 */
#include <base/data/SqlIdentifier.h>
#include <base/data/SqlStatementText.h>
#include <gtest/gtest.h>

TEST(SqlStatementText, BindsBecomePositionalOutsideLiteralsAndComments)
{
    struct Case
    {
        const char* sql;
        const char* sqlite;
        const char* pg;
        QStringList names;
    };
    const Case cases[] = {
        {"SELECT NAME FROM SAMPLESET WHERE ID = :SSId",
         "SELECT NAME FROM SAMPLESET WHERE ID = ?1",
         "SELECT NAME FROM SAMPLESET WHERE ID = $1",
         {"SSID"}},
        // The same name twice is one parameter; names are case-insensitive.
        {"DELETE FROM PREFERENCES WHERE APPLICATION = :app AND USR = :name OR X = :APP",
         "DELETE FROM PREFERENCES WHERE APPLICATION = ?1 AND USR = ?2 OR X = ?1",
         "DELETE FROM PREFERENCES WHERE APPLICATION = $1 AND USR = $2 OR X = $1",
         {"APP", "NAME"}},
        // Colons inside literals, quoted names and comments, and casts, are not binds.
        {"SELECT ':x', \"a:b\", v::text FROM t -- :c\nWHERE k = :k /* :d */",
         "SELECT ':x', \"a:b\", v::text FROM t -- :c\nWHERE k = ?1 /* :d */",
         "SELECT ':x', \"a:b\", v::text FROM t -- :c\nWHERE k = $1 /* :d */",
         {"K"}},
        {"SELECT 'it''s :not' FROM t WHERE a=:a1",
         "SELECT 'it''s :not' FROM t WHERE a=?1",
         "SELECT 'it''s :not' FROM t WHERE a=$1",
         {"A1"}},
    };
    for (const Case& c : cases) {
        const auto lite =
            SqlStatementText::Rewrite(QString::fromUtf8(c.sql), SqlStatementText::Style::QuestionNumbered);
        const auto pg =
            SqlStatementText::Rewrite(QString::fromUtf8(c.sql), SqlStatementText::Style::DollarNumbered);
        EXPECT_EQ(lite.text, QString::fromUtf8(c.sqlite)) << c.sql;
        EXPECT_EQ(pg.text, QString::fromUtf8(c.pg)) << c.sql;
        // Names come back in upper case in order of first use, so the list's position gives the
        // number: with APP and NAME, the value of :name belongs to ?2.
        EXPECT_EQ(lite.names, c.names) << c.sql;
    }
}

TEST(SqlIdentifier, OnlyPlainNamesPass)
{
    // The last name has 30 characters and passes; the list below has the same name with one more,
    // which fails.
    for (const char* good : {"DEMO", "Project_2", "a", "CORLINTH", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"})
        EXPECT_TRUE(SqlIdentifier::IsValid(QString::fromLatin1(good))) << good;
    // Besides malformed names, this refuses ones the databases keep for themselves, such as main
    // and TEMP in SQLite or the pg_ prefix in PostgreSQL.
    for (const char* bad : {"", "1abc", "a b", "x;DROP", "a.b", "main", "TEMP", "pg_catalog", "sqlite_master",
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", "d\xc3\xa9mo", "a\"b", "a-b"})
        EXPECT_FALSE(SqlIdentifier::IsValid(QString::fromUtf8(bad))) << bad;
}
