// What processing leaves on a result and its entry: the stamp (who, as login "/" second user text, on
// which computer, and the database server's date, the workstation's clock when the server cannot
// answer) and the entry's seven processing-state members.
#pragma once

class Result;
class RvData;

void StampProcessedResult(Result& result);
// Processed, stale, unsaved, the three work numbers and the stored-result mark all back to 0.
void ClearProcessingState(RvData& entry);
