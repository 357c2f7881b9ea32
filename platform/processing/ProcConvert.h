// Conversions between the data model's processing types and the core's structs. Internal to the
// processing library: callers use Proc and ProcMethodSet.
#pragma once

#include <model/data/Peak.h>
#include <model/data/ProcMethParams.h>
#include <processing/core/CalibrationCurve.h>
#include <processing/core/Component.h>
#include <processing/core/ComponentIdentifier.h>
#include <processing/core/IntegrationParams.h>
#include <processing/core/Peak.h>
#include <processing/core/Quantitation.h>
#include <processing/core/TarnwickParams.h>
#include <processing/core/Trace.h>
#include <vector>

class Chrom2D;
struct SampleAmounts;

namespace ProcConvert {

// A view of the chromatogram's values: PROC_NO_DATA when it has none or no sample interval.
int ToTrace(const Chrom2D& chrom, kw::proc::Trace& trace);

// PROC_BAD_METHOD for an event kind, choice, fit type or weighting outside the engine's.
int ToCore(const IntParam& in, kw::proc::IntegrationParams& out);
kw::proc::TarnwickParams ToCore(const TarnwickIntParam& in);
// Resolves reference and internal-standard names to indices: PROC_BAD_METHOD when one names no component.
int ToCore(const Components& in, std::vector<kw::proc::Component>& out);
int ToCore(const CalibParams& in, kw::proc::FitType& fit, kw::proc::Weighting& weighting);

// The injection's data in component order; components without a known concentration get NaN.
kw::proc::InjectionInfo ToInjectionInfo(const SampleAmounts& sample, const Components& components);

// Model peaks from the core's, numbered from 1 and named by the identification; amounts unset.
void ToModel(const std::vector<kw::proc::Peak>& peaks, const kw::proc::Identification& identification,
             const Components& components, Peaks& out);

// Core peaks from stored ones: their results as stored, and geometry rebuilt on the trace (touching peaks
// share one baseline between the signal at the cluster's ends; a peak inside another's span is its rider).
void ToCore(const Peaks& peaks, const kw::proc::Trace& trace, std::vector<kw::proc::Peak>& out);

} // namespace ProcConvert
