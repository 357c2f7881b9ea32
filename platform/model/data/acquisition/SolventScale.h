// The axis of the solvent chart: from 0 to a round maximum above the largest amount, so that the bars
// use most of the width and the labels stay short.
#pragma once

struct SolventScale
{
    static constexpr double kUnset = -50000.0;

    double minimum = kUnset;
    double maximum = kUnset;
    int majors = 5;
    int minors = 2; // minor intervals per major interval
    int decimals = 1;
    double labelDivisor = 1.0;
    double barUnit = 1.0;

    bool IsSet() const { return minimum != kUnset && maximum != kUnset; }

    // The scale for a chart whose largest amount is `highest`.
    static SolventScale ForHighest(double highest);
};
