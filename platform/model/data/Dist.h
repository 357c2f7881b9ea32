// A slice of a GPC result's molar-mass distribution as the distribution tables show it: where it lies,
// what the detectors saw there and what was computed from it.
#pragma once

#include <iterator>
#include <model/data/ModelFields.h>

// Holds one row of a distribution table as an array of computed values, described by a single list
// of field ids and column names. The list sizes the array and gives GetFieldDefs its definitions,
// and Dists::TableRows passes it along with an id to reach a value.
struct Dist
{
    // Values are looked up by id, so the ids need not ascend: 32352 stands between 31773 and
    // 31774. An id written by TableRows has to be listed here.
    static constexpr ModelFields::Computed kFields[] = {
        {31772, "SLICE", 0},
        {31773, "TIME", 3},
        {32352, "VOLUME", 3},
        {31774, "HEIGHT", 0},
        {31775, "AREA", 0},
        {31776, "LOG_M", 4},
        {31777, "MOLAR_MASS", 0},
        {31778, "DIFFERENTIAL", 4},
        {31779, "CUMULATIVE", 2},
        {31780, "INTRINSIC_VISCOSITY", 4},
        {31781, "WEIGHT_FRACTION", 6},
        {31782, "BASELINE", 0},
        {31783, "CORRECTED_HEIGHT", 0},
        {31784, "CONCENTRATION", 6},
        {31785, "RG", 2},
        {31786, "EXTRAPOLATED", 0},
        {31787, "VISCOMETER_HEIGHT", 4},
        {31788, "VISCOMETER_BASELINE", 4},
        {31789, "SPECIFIC_VISCOSITY", 6},
        {31790, "LOG_RG", 4},
        {31791, "LOG_IV", 4},
        {31792, "NUMBER_FRACTION", 6},
        {31793, "G", 4},
        {31794, "G_PRIME", 4},
        {31795, "RH", 2},
        {31796, "LOG_M_IV", 4},
        {31797, "LS_HEIGHT", 4},
        {31798, "LS_MOLAR_MASS", 0},
        {31799, "LS_LOG_M", 4},
        {31800, "RAYLEIGH", 8},
        {31801, "LS_BASELINE", 4},
        {31802, "BRANCHES", 3},
        {31803, "BRANCH_FREQUENCY", 3},
        {31804, "LS_CONCENTRATION", 6},
        {31805, "LOG_M_UNIVERSAL", 4},
        {31806, "M_UNIVERSAL", 0},
        {31807, "LS_DELAY", 3},
        {31808, "LS_ANGLE_COUNT", 0},
        {32345, "RG_FIT_ORDER", 0},
        {32346, "RG_ERROR", 2},
        {32347, "M_ERROR", 2},
        {32348, "ANGLE_LOW", 1},
        {32349, "ANGLE_HIGH", 1},
        {32350, "ANGLE_FIT", 4},
        {32351, "IV_ERROR", 2},
        {32353, "VISCOMETER_DELAY", 3},
        {31666, "LOCAL_MH_ALPHA", 4},
        {31667, "LOCAL_MH_LOG_K", 4},
        {31668, "CALIBRATION_DEVIATION", 2},
        {31669, "CALIBRATION_RESIDUAL", 4},
    };
    // Takes its size from kFields, so a new entry there also makes room for its value.
    ModelFields::ComputedValues<std::size(kFields)> computed;

    static const FieldDefs& GetFieldDefs();
};
