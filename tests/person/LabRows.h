// The person tests read and change the laboratory database behind the programs' backs, as a check of
// what a person's actions stored, or to set a project up.
#pragma once

#include <QString>
#include <functional>

class SqlConnection;

namespace person {

// Runs `sql` (with `value` bound, when not null) on each database file of the laboratory; true when a
// statement gave a row, or, for a statement that gives none (wantRow false), when it ran.
bool labStatement(const QString& lab, const char* sql, const QString& value, bool wantRow);
bool labHasRow(const QString& lab, const char* sql, const QString& value);
// Waits up to a minute for the row.
bool waitForLabRow(const QString& lab, const char* sql, const QString& value);
// Runs `store` with the demonstration project's session current, through which the model stores, and
// commits what it stored; `onLab`, when given, first gets the laboratory's own connection. False when a
// step failed.
bool storeInDemoProject(const QString& lab, const std::function<bool()>& store,
                        const std::function<bool(SqlConnection&)>& onLab = {});

} // namespace person
