// A point of a GPC calibration curve as the calibration tables show it: a narrow standard's molar mass M
// against its retention time (the point's amount and response), its retention volume, and what its
// intrinsic viscosity or Mark-Houwink constants give of its hydrodynamic volume, with the log of M as
// fitted and as the curve gives it.
#pragma once

#include <iterator>
#include <model/data/CalPointLC.h>
#include <model/data/ModelFields.h>

struct CalPointGPC : CalPointLC
{
    static constexpr int kRetentionTimeField = 31602;
    static constexpr int kRetentionVolumeField = 31603;
    static constexpr int kMolarMassField = 31604;
    static constexpr int kLogMField = 31605;
    static constexpr int kViscosityField = 31606;
    static constexpr int kKField = 31607;
    static constexpr int kAlphaField = 31608;
    static constexpr int kHvField = 31609;
    static constexpr int kLogHvField = 31610;
    // Whether the point takes part in the viscosity-law fit; changing it leaves the point as measured.
    static constexpr int kViscosityIncludedField = 31613;
    static constexpr ModelFields::Computed kFields[] = {
        {31541, "CALCULATED_LOG_M", 4},
    };
    ModelFields::ComputedValues<std::size(kFields)> gpc;

    static const FieldDefs& GetFieldDefs();
};
