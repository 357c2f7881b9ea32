// The result rows of the review's result tables: a result with the parts of its chromatogram's 2D row.
#pragma once

#include <memory>
#include <vector>

class FullResult;
class Result;
class ReviewDoc;

using ResultRows = std::vector<std::unique_ptr<FullResult>>;

// Appends the row of `result`; nothing when no entry holds the result or the entry has no chromatogram
// record with a 2D row.
void AppendResultRow(ReviewDoc& doc, Result* result, ResultRows& rows);
std::vector<void*> RecordsOf(const ResultRows& rows);
