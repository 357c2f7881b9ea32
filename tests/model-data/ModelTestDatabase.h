// The data-model tests run on a fresh copy of the demonstration database, with a session on its DEMO
// project as the thread's current connection, once per back end.
#pragma once

#include <tests/base-data/TestDatabase.h>

#include <base/data/SqlConnection.h>

#include <gtest/gtest.h>

class ModelDbTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of a table of the project, counted.
    qint64 Count(const char* table);
    // Another session on the same project (a second workstation).
    std::unique_ptr<SqlConnection> OpenAnother();

    SqlDatabaseLocation m_location;
    std::unique_ptr<SqlConnection> m_connection;
};

#define KW_MODEL_BACKENDS(suite)                                                                             \
    INSTANTIATE_TEST_SUITE_P(Backends, suite,                                                                \
                             ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),        \
                             [](const auto& info) { return std::string(testdb::Name(info.param)); })
