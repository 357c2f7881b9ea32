// The processing steps the server's requests are made of: one channel with one method, an injection with
// its method set or one method, and one stored channel with what the request names for it.
#pragma once

#include <memory>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMeth.h>
#include <model/data/Result.h>
#include <processing/ProcMethodSet.h>
#include <processing/SampleAmounts.h>
#include <vector>

class ProcCalibrations;
class ProcMethods;

namespace ProcSteps {

// A GPC method slices the channel into a GPC result; any other integrates it and calibrates or
// quantitates it as the request asks.
int Channel(const ProcMethodSet& run, const Chrom2D& chrom, const ProcMeth& method,
            const SampleAmounts& sample, ProcCalibrations& calibrations, std::unique_ptr<Result>& out);

// Every stored 2D channel of the injection that the methods cover, with the vial's amounts.
int Injection(const ProcMethodSet& run, quint32 injectionId, ProcMethods& methods,
              ProcCalibrations& calibrations, std::vector<std::unique_ptr<Result>>& out);

// One stored channel: nothing when its method set names no method for it.
int StoredChannel(const ProcMethodSet& run, quint32 chromId, ProcMethods& methods,
                  ProcCalibrations& calibrations, std::vector<std::unique_ptr<Result>>& out);

} // namespace ProcSteps
