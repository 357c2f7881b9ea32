// Names that must become identifiers in statement text (schemas, user-chosen table names). They are checked
// against a strict pattern and never quoted: a letter, then letters, digits or underscores, 30 characters at
// most, and not a word either back end reserves for itself.
#pragma once

#include <QString>

namespace SqlIdentifier {

bool IsValid(const QString& name);

// Whether a name is a word of the SQL language (FROM, INTO, ...): unquoted in statement text it would be
// read as that word, so no new schema may take it.
bool IsKeyword(const QString& name);

// The name as the back ends store it: upper case for SQLite's files and catalogue, lower case on PostgreSQL.
QString Canonical(const QString& name);

// The shared schema every laboratory database holds.
inline const char* const SharedSchema = "CORLINTH";

bool IsShared(const QString& schema);

} // namespace SqlIdentifier
