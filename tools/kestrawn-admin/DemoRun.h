// The one sample set the demonstration project holds, so that a newcomer has stored data to review: three
// injections of a standard, each with one UV channel of a few peaks, acquired on LC1.
#pragma once

class SqlConnection;

namespace DemoRun {

// Stores the set in the project schema the connection opens; 0 or the database's code.
int Store(SqlConnection& project);

} // namespace DemoRun
