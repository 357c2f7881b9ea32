// What one request made, stored together in one transaction once everything was processed: per entry
// the new results and, when they form one, the result set they go into (a new one of a sample set, or a
// result set processed again, which is stored as its next version).
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <vector>

struct ProcMade
{
    std::unique_ptr<ResultSet> resultSet; // null: each result keeps the result set it names
    std::vector<std::unique_ptr<Result>> results;
};

// Stores everything or nothing; the results replacing stored ones name them in previousId. `summary`
// says how many results and result sets were stored.
int ProcStore(std::vector<ProcMade>& made, const CString& user, CString& summary);
