// Names of the running-object table on the session bus.
//
// A table name ("Kestrawn:LC1", "Review", "quintell:GC 2") may hold any text, but a bus name element
// allows only [A-Za-z0-9_-]. Every byte other than a letter or digit becomes "_" and two hex digits, and
// the element starts with "N" so that it never starts with a digit; the mapping is reversible and never
// lets a name reach outside its own element.
#pragma once

#include <framework/core/CString.h>
#include <optional>

class QString;

namespace automation::BusNames {

// The root of every name and interface this system owns ("org.kestrawn"). A test run may choose its
// own root through the environment variable KW_AUTOMATION_BUS_ROOT so that runs never meet.
QString Root();

// "Drummelin:" + system is another spelling of "Kestrawn:" + system.
CString CanonicalName(const CString& name);

// The bus name that the object registered as `name` owns, or nothing when the name is empty or too
// long for the bus.
std::optional<QString> ForTableName(const CString& name);
// Back from a bus name to the table name; nothing for names that are not table names.
std::optional<CString> TableNameOf(const QString& busName);

// Each program that takes part in automation owns one application name (for counting, locking and
// shutting down programs) and, when a caller started it, the instance name the caller waits for.
QString ForApplication(long long pid);
QString ApplicationPrefix();
QString ForInstance(const QString& token);

// Object paths and interface names.
QString HostPath();
QString HostInterface();
QString DispatchInterface();
QString ObjectPathPrefix();

} // namespace automation::BusNames
