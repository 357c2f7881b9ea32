// The person tests read and change the laboratory database behind the programs' backs, as a check of
// what a person's actions stored, or to set a project up.
#pragma once

#include <QString>

namespace person {

// Runs `sql` (with `value` bound, when not null) on each database file of the laboratory; true when a
// statement gave a row, or, for a statement that gives none (wantRow false), when it ran.
bool labStatement(const QString& lab, const char* sql, const QString& value, bool wantRow);
bool labHasRow(const QString& lab, const char* sql, const QString& value);
// Waits up to a minute for the row.
bool waitForLabRow(const QString& lab, const char* sql, const QString& value);

} // namespace person
