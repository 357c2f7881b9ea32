// Results and result sets processed again. Each main result's channel is processed with the processing
// method version it was made with, the request's method, or a method set (the request's, else the
// injection's acquisition set), which processes injection by injection as for sample sets so that GPC
// families come out whole. A new result replaces the old one (previousId) and stays in its result set; a
// result set processed again is stored as its next version, holding the new results. A result the
// methods do not cover is left as it is. Standards are processed before unknowns.
#pragma once

#include "ProcMade.h"

#include <base/data/Ids.h>
#include <vector>

class ProcCalibrations;
class ProcMethodSet;
class ProcMethods;

namespace ProcReprocess {

int Results(const ProcMethodSet& run, const Ids& ids, ProcMethods& methods, ProcCalibrations& calibrations,
            std::vector<ProcMade>& made);
int ResultSets(const ProcMethodSet& run, const Ids& ids, ProcMethods& methods, ProcCalibrations& calibrations,
               std::vector<ProcMade>& made);

} // namespace ProcReprocess
