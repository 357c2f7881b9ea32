// Laboratory databases for tests: a migrated template is made once per back end and copied for each
// test (a folder copy on SQLite, CREATE DATABASE ... TEMPLATE on PostgreSQL). PostgreSQL runs when
// PGHOST/PGPORT are set; with CI=true its absence fails the test instead of skipping it.
#pragma once

#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <gtest/gtest.h>
#include <memory>
#include <tests/support/TestEnvironment.h>

namespace testdb {

using Backend = SqlDatabaseLocation::Backend;

// True when the back end can be used; otherwise the caller skips (or fails under CI).
bool Available(Backend backend);

inline constexpr const char* kAdminPassword = "AdminPass1";
inline constexpr const char* kChemistPassword = "ChemPass1";

// A fresh copy of the template: LabDatabase::CreateDemo with the passwords above, system LC1 on
// "testnode".
SqlDatabaseLocation Fresh(Backend backend);

// A new empty PostgreSQL database (dropped at exit), for creating a laboratory database in.
SqlDatabaseLocation EmptyPostgres();

// PostgreSQL: drops the login and group roles the laboratory database of `owner`'s connection made (roles
// belong to the whole server, not to the test's database).
void DropRoles(SqlConnection& owner);

// Runs `body` for each available back end (with a SCOPED_TRACE naming it).
std::vector<Backend> Backends();

const char* Name(Backend backend);

// A sample set stored in the project of `project` (inside its open transaction, if any), for a signature
// to name: its id, 0 when it could not be stored.
quint32 StoreSampleSet(SqlConnection& project, const QString& name = QStringLiteral("Signed"));

} // namespace testdb

// Skips the test body when the back end is missing (fails under CI).
#define KW_REQUIRE_BACKEND(backend)                                                                          \
    do {                                                                                                     \
        if (!testdb::Available(backend)) {                                                                   \
            if (kwtest::servicesRequired())                                                                  \
                FAIL() << "PostgreSQL is required (CI=true) but PGHOST/PGPORT are not set";                  \
            GTEST_SKIP() << "PostgreSQL is not available";                                                   \
        }                                                                                                    \
    } while (0)
