// What one request made, stored together in one transaction once everything was processed: per entry
// the new results and, when they form one, the result set they go into (a new one of a sample set, or a
// result set processed again, which is stored as its next version).
#pragma once

#include <framework/core/CString.h>
#include <functional>
#include <memory>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <vector>

class Calib;
class ProcCalibrations;

struct ProcMade
{
    std::unique_ptr<ResultSet> resultSet; // null: each result keeps the result set it names
    std::vector<std::unique_ptr<Result>> results;
};

// Stores everything or nothing: first the calibrations the standards changed (each store audited through
// `auditCalibration`), then the results, linked to the calibration versions stored; the results
// replacing stored ones name them in previousId. `summary` says how many results, result sets and
// calibrations were stored.
int ProcStore(std::vector<ProcMade>& made, ProcCalibrations& calibrations,
              const std::function<int(const Calib&, quint32 replaced)>& auditCalibration, const CString& user,
              CString& summary);
