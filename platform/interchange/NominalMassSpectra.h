// Centroided mass spectra on the data model's 3D grid: one spectrum per scan at one mass per unit, each
// point's intensity added to its nominal (rounded) mass, the way a unit-resolution instrument reports.
// The scans must be evenly spaced in time, as every 3D channel is.
#pragma once

#include <interchange/AiaMsData.h>

class Chrom3D;

namespace NominalMassSpectra {

// The widest mass range a grid may span, in mass units.
inline constexpr int kMaxMassRange = 100'000;

// 0 with `out`'s times, mass axis and values set (the data type MS), or an InterchangeStatus.
int Fill(const AiaMsData& data, Chrom3D& out);

} // namespace NominalMassSpectra
