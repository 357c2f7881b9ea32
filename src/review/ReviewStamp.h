// What processing leaves on a result and its entry: the stamp (who, as login "/" second user text, on
// which computer, and the database server's date, the workstation's clock when the server cannot
// answer) and the entry's seven processing-state members.
#pragma once

#include <framework/core/CString.h>

class Result;
class RvData;

void StampProcessedResult(Result& result);
// The stamp's "who" for the logged-on user (User::ProcessedBy); empty without a log-on.
CString ProcessedByCurrentUser();
// Processed, stale, unsaved, the three work numbers and the stored-result mark all back to 0.
void ClearProcessingState(RvData& entry);
