/*
 * Turns a derived channel's definition into a unique name and a readable description. Both choose
 * their wording by kind and source type and share the helpers for numbers, bands and units, so a
 * band reads alike in both. A name already set is kept as the base, while the description is
 * rebuilt on each call.
 */
#include <model/data/Chan2DDerived.h>
#include <model/data/Chan2DDeriveds.h>

namespace {

CString number(double value)
{
    CString text;
    text.Format("%g", value);
    return text;
}

// Every type but kMsSource, the unknown one included, is labelled as PDA.
CString sourcePrefix(int sourceType)
{
    return sourceType == Chan2DDerived::kMsSource ? "MS" : "PDA";
}

CString unitSuffix(int sourceType)
{
    return sourceType == Chan2DDerived::kMsSource ? "" : " nm";
}

// The band of a legacy or single channel as the user typed it: a value, or its two ends.
CString bandText(const Chan2DDerived& c)
{
    if (c.kind == Chan2DDerived::kWholeRange)
        return number(c.value) + "-" + number(c.rangeEnd);
    // The width is centred on the value: 254 with width 4 gives "252-256", without a width "254".
    if (c.width > 0.0)
        return number(c.value - c.width / 2.0) + "-" + number(c.value + c.width / 2.0);
    return number(c.value);
}

} // namespace

void Chan2DDerived::CreateUniqueChannelName(const Chan2DDeriveds& others)
{
    if (name.IsEmpty()) {
        const CString prefix = sourcePrefix(sourceType) + " ";
        if (kind == kFormula)
            name = prefix + formula;
        else if (kind == kTimedWavelengths)
            name = prefix + "Timed";
        else if (value == 0.0)
            name = prefix + (sourceType == kMsSource ? "Base Peak" : "Max Plot");
        else
            name = prefix + bandText(*this) + unitSuffix(sourceType);
    }
    const CString base = name;
    // Each try starts from the unchanged base, so numbers do not pile up as "(2) (3)". A channel
    // already in `others` would find itself here and be numbered, so it must be named before it is
    // added.
    for (int n = 2; others.Find(name) != nullptr; ++n)
        name.Format("%s (%d)", base.GetString(), n);
}

void Chan2DDerived::MakeDescription()
{
    const CString unit = unitSuffix(sourceType);
    switch (kind) {
    case kFormula:
        description = "Formula " + formula + unit;
        return;
    case kTimedWavelengths: {
        description = "Timed wavelengths:";
        for (const PDATimedWavelength& step : timedWavelengths) {
            CString from;
            from.Format(" %s%s from %.2f min;", number(step.wavelength).GetString(), unit.GetString(),
                        step.startTime);
            description += from;
        }
        // Each step ends in a semicolon; the last one is cut off here.
        description.TrimRight(';');
        return;
    }
    case kWholeRange:
        description =
            (sourceType == kMsSource ? "Total ion current " : "Whole range ") + bandText(*this) + unit;
        return;
    default:
        if (value == 0.0)
            description = sourceType == kMsSource ? "Base peak" : "Maximum plot";
        else
            description = (sourceType == kMsSource ? "Mass " : "Wavelength ") + bandText(*this) + unit;
        return;
    }
}
