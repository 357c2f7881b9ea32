// A peak of a GPC result as the review's tables show it: an LC peak with its molar-mass averages and
// moments, the mass inside and outside the calibration and the mass limits, and what a viscometer and a
// light-scattering detector add. The field list is the GPC peak table's.
#pragma once

#include <iterator>
#include <model/data/PeakFieldRow.h>

struct PeakGPCRow : PeakFieldRow
{
    static constexpr ModelFields::Computed kFields[] = {
        {30668, "MN", 0},
        {30669, "MW", 0},
        {30670, "MP", 0},
        {30672, "MZ", 0},
        {30673, "MZ1", 0},
        {30674, "POLYDISPERSITY", 4},
        {30675, "MV", 0},
        {30676, "MZ_MW", 4},
        {30677, "MZ1_MW", 4},
        {30678, "DIST_START", 3},
        {30679, "DIST_END", 3},
        {30680, "SLICE_COUNT", 0},
        {30681, "MOMENT_0", 4},
        {30682, "MOMENT_1", 4},
        {30683, "MOMENT_2", 4},
        {30685, "MOMENT_3", 4},
        {30688, "FIRST_SLICE", 0},
        {30689, "LAST_SLICE", 0},
        {30797, "ABOVE_CALIBRATION", 2},
        {30798, "BELOW_CALIBRATION", 2},
        {30799, "WITHIN_CALIBRATION", 2},
        {30810, "BELOW_MASS_1", 2},
        {30811, "BELOW_MASS_2", 2},
        {30812, "BELOW_MASS_3", 2},
        {30813, "BELOW_MASS_4", 2},
        {30814, "ABOVE_MASS_1", 2},
        {30815, "ABOVE_MASS_2", 2},
        {30816, "ABOVE_MASS_3", 2},
        {30817, "ABOVE_MASS_4", 2},
        {30729, "INTRINSIC_VISCOSITY", 4},
        {30736, "MH_ALPHA", 4},
        {30737, "MH_LOG_K", 4},
        {30738, "RH", 2},
        {30807, "G_PRIME", 4},
        {30808, "BRANCHES", 3},
        {30809, "BRANCH_FREQUENCY", 3},
        {30834, "MN_UNIVERSAL", 0},
        {30835, "MN_LS", 0},
        {30836, "MZ_LS", 0},
        {30837, "MW_UNIVERSAL", 0},
        {30838, "MZ_UNIVERSAL", 0},
        {30856, "RAYLEIGH_1", 8},
        {30857, "RAYLEIGH_2", 8},
        {30858, "RAYLEIGH_3", 8},
        {30859, "RAYLEIGH_4", 8},
        {30860, "RAYLEIGH_5", 8},
        {30861, "RAYLEIGH_6", 8},
        {30862, "RAYLEIGH_7", 8},
        {30863, "RAYLEIGH_8", 8},
        {30864, "RAYLEIGH_9", 8},
        {30865, "RAYLEIGH_10", 8},
        {30866, "RAYLEIGH_11", 8},
        {30867, "RAYLEIGH_12", 8},
        {30868, "RAYLEIGH_13", 8},
        {30869, "RAYLEIGH_14", 8},
        {30870, "RG_N", 2},
        {30871, "RG_W", 2},
        {30872, "RG_Z", 2},
        {30873, "CONFORMATION", 4},
        {30881, "RECOVERED_MASS", 2},
        {30882, "MP_LS", 0},
        {30883, "POLYDISPERSITY_LS", 4},
        {30884, "MZ1_LS", 0},
        {30885, "MASS_LS", 3},
    };
    ModelFields::ComputedValues<std::size(kFields)> gpc;

    PeakGPCRow() { kindFields = &PeakGPCRow::GetFieldDefs; }
    static const FieldDefs& GetFieldDefs();
};
