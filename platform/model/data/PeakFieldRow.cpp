/*
 * Holds the base field list of the peak tables and answers whether a peak's kind has a given
 * field. The list is built on the first call and shared from then on. The other peak kinds start
 * from a copy of it, directly or through another kind, so a field added here shows up in their
 * lists too.
 */
#include "PeakFieldRow.h"

#include <model/data/ModelFields.h>

const FieldDefs& PeakFieldRow::GetFieldDefs()
{
    using ModelFields::Field;
    using P = PeakFieldRow;
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(Field(30623, &P::name, "PEAK", "NAME", "Name", 30));
        // Peak::ValueOf finds this id and 30631, 30632, 30633, 30639 and 30801 in its own table,
        // so changing one here alone would cut that column off from the criteria check.
        d.Append(Field(30624, &P::retentionTime, "PEAK", "RT", "Retention Time", 0, 3));
        d.Append(Field(30631, &P::area, "PEAK", "AREA", "Area", 0, 0));
        d.Append(Field(30637, &P::percentArea, "PEAK", "PERCENT_AREA", "% Area", 0, 2));
        d.Append(Field(30632, &P::height, "PEAK", "HEIGHT", "Height", 0, 0));
        d.Append(Field(30633, &P::amount, "PEAK", "AMOUNT", "Amount", 0, 4));
        d.Append(Field(30640, &P::percentHeight, "PEAK", "PERCENT_HEIGHT", "% Height", 0, 2));
        d.Append(Field(30764, &P::number, "PEAK", "PEAK_NO", "Peak Number"));
        d.Append(Field(30818, &P::uspResolution, "PEAK", "USP_RESOLUTION", "USP Resolution", 0, 2));
        d.Append(Field(30819, &P::uspTailing, "PEAK", "USP_TAILING", "USP Tailing", 0, 2));
        d.Append(Field(30639, &P::startTime, "PEAK", "START_TIME", "Start Time", 0, 3));
        d.Append(Field(30801, &P::endTime, "PEAK", "END_TIME", "End Time", 0, 3));
        d.Append(Field(30839, &P::plateCount, "PEAK", "PLATE_COUNT", "USP Plate Count", 0, 0));
        d.Append(Field(30840, &P::capacityFactor, "PEAK", "CAPACITY_FACTOR", "Capacity Factor", 0, 2));
        d.Append(Field(30841, &P::width, "PEAK", "WIDTH", "Width", 0, 3));
        d.Append(Field(30842, &P::response, "PEAK", "RESPONSE", "Response", 0, 2));
        d.Append(Field(30843, &P::curveId, "PEAK", "CURVE_ID", "Calibration Curve Id"));
        d.Append(Field(30636, &P::baselineStart, "PEAK", "BASELINE_START", "Baseline Start", 0, 0));
        d.Append(Field(30638, &P::baselineEnd, "PEAK", "BASELINE_END", "Baseline End", 0, 0));
        d.Append(Field(30642, &P::baselineSlope, "PEAK", "BASELINE_SLOPE", "Baseline Slope", 0, 4));
        d.Append(Field(30802, &P::noise, "PEAK", "NOISE", "Noise", 0, 2));
        ModelFields::AppendComputed(d, "PEAK", &P::lightScattering, kLightScatteringFields);
        return d;
    }();
    return defs;
}

bool PeakFieldRow::DoesPeakMatch(const FieldDef& field) const
{
    // The pointer leads to the list of the peak's real kind; calling the static GetFieldDefs here
    // would give the LC list for each peak. Field 30850 is thus found for a PeakCE but not for a
    // plain LC peak.
    return kindFields().Find(field.id) >= 0;
}
