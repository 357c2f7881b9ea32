// MS data: one mass spectrum per scan over a nominal-mass axis (the 3D axis, one mass per unit), stored
// in blocks of scans as every 3D data are. 2D channels are taken out of the scans: the base-peak trace
// (the most intense ion of each scan), an extracted-ion trace (the ions of a mass or a mass range), and
// the total-ion trace (every ion: the range of the whole axis).
#pragma once

#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom3D.h>

class Chrom3DMS : public Chrom3D
{
    DECLARE_DYNCREATE(Chrom3DMS)

public:
    Chrom3DMS() { dataType = kMS; }

    // The trace of a derived channel: `definition.value` is the mass, `definition.width` the range
    // around it whose ions are added up (0: the one nominal mass); a value of 0 asks for the base-peak
    // trace. A mass or range outside the axis is refused (MODEL_NOT_FOUND).
    int Extract(const Chan2DDerived& definition, std::vector<double>& out) const;
    // The definitions of the total-ion and base-peak channels of this axis, under those names.
    Chan2DDerived TotalIonDefinition(const CString& name) const;
    Chan2DDerived BasePeakDefinition(const CString& name) const;

    // The m/z of the most intense ion of the spectrum summed over scans first..last (clamped to the
    // data); 0 without data.
    double BasePeakMass(std::size_t first, std::size_t last) const;
    // The scan nearest to a time (minutes), clamped to the data.
    std::size_t ScanAt(double minutes) const;
};
