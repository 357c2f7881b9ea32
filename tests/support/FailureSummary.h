// A long suite's log is often read from its tail only (CI keeps the last part of it): this listener
// repeats where and why each test failed after the run, beside the list of failed names.
#pragma once

namespace kwtest {

// Call after InitGoogleTest.
void addFailureSummary();

} // namespace kwtest
