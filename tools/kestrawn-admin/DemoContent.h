// What the demonstration project holds from the start: a few sample sets with their injections and
// acquired channels, so that a newcomer's project window lists rows and Review has data to show, and a
// method set to run the first sample set method with.
#pragma once

#include <framework/core/CString.h>

class SqlConnection;

namespace DemoContent {

// Stores the sets in the project's schema through a session of their own; 0 or the database's code.
int Seed(SqlConnection& shared, const CString& project);

} // namespace DemoContent
