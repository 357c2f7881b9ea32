/*
 * Gives each parameterized test a session of its own: set-up opens it and makes it the current
 * connection, which the cursors and stores of a test then use without being handed one, and
 * tear-down takes it away again.
 */
#include "ModelTestDatabase.h"

#include <base/data/SqlCursor.h>

void ModelDbTest::SetUp()
{
    if (!testdb::Available(GetParam())) {
        if (kwtest::servicesRequired())
            FAIL() << "PostgreSQL is required (CI=true) but PGHOST/PGPORT are not set";
        GTEST_SKIP() << "PostgreSQL is not available";
    }
    m_location = testdb::Fresh(GetParam());
    ASSERT_EQ(SqlConnection::Open(m_location, QStringLiteral("DEMO"), m_connection), 0);
    SqlConnection::SetCurrent(m_connection.get());
}

void ModelDbTest::TearDown()
{
    // Cleared before the reset, so that the current connection never points at a destroyed
    // session.
    SqlConnection::SetCurrent(nullptr);
    m_connection.reset();
}

qint64 ModelDbTest::Count(const char* table)
{
    SqlCursor cursor;
    EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), 0);
    EXPECT_EQ(cursor.Fetch(), 0);
    return cursor.Int(0);
}

std::unique_ptr<SqlConnection> ModelDbTest::OpenAnother()
{
    std::unique_ptr<SqlConnection> other;
    EXPECT_EQ(m_connection->OpenAnother(other), 0);
    return other;
}
