/*
 * Describes the blend dialog's fields and keeps its settings consistent. TakeFromShown fills the
 * display settings from the visible spectra, leaving the operation and its factors alone; the
 * three change handlers then adjust the linked filter settings after an edit. The handlers assign
 * members directly and never call each other, so one edit cannot set off a chain.
 */
#include "BlendSpectraData.h"

#include "SpectrumViewable.h"

#include <model/data/ModelFields.h>
#include <model/data/MSSpectrum.h>
#include <model/data/Spectra.h>
#include <model/data/UVSpectrum.h>
#include <resources/Resources.h>
#include <resources/reviewspectra_ids.h>

namespace {

using E = BlendSpectraData;

// Puts the blank entry ahead of the given names. Callers may append further entries to the
// returned definition, as the width and derivative lists do.
FieldDef choice(int id, int E::*member, std::initializer_list<std::pair<int, CString>> names)
{
    FieldDef def = ModelFields::Coded(id, member, "", "", "", {});
    def.enumDefs.emplace_back(-1, " "); // the shown spectra differ: leave each as it is
    for (const auto& [value, text] : names)
        def.enumDefs.emplace_back(value, text);
    def.readOnly = false;
    return def;
}

CString number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

FieldDef factor(int id, double E::*member, double minimum, double maximum)
{
    FieldDef def = ModelFields::Field(id, member, "", "", "", 7, 3);
    def.minimum = minimum;
    def.maximum = maximum;
    return def;
}

} // namespace

const FieldDefs& BlendSpectraData::GetFieldDefs()
{
    // Built once, on the first call; the texts are read from the resources then and stay the same
    // for the rest of the run.
    static const FieldDefs defs = [] {
        const CString off = Resources::string(IDS_BLEND_OFF), on = Resources::string(IDS_BLEND_ON);
        FieldDefs d;
        d.Append(choice(IDC_BLEND_SCALING, &E::displayFlagA, {{0, off}, {1, on}}));
        std::initializer_list<std::pair<int, CString>> none = {{0, Resources::string(IDS_BLEND_NONE)}};
        FieldDef widths = choice(IDC_BLEND_WIDTH, &E::filterWidth, none);
        // Steps of two keep every width as odd or even as the minimum: a minimum of 5, for
        // instance, would give 5, 7, 9.
        for (int width = Spectrum::kMinWidth; width <= Spectrum::kMaxWidth; width += 2)
            widths.enumDefs.emplace_back(width, number(width));
        d.Append(widths);
        FieldDef orders = choice(IDC_BLEND_DERIVATIVE, &E::derivative, none);
        for (int order = 1; order <= Spectrum::kMaxDerivative; ++order)
            orders.enumDefs.emplace_back(order, number(order));
        d.Append(orders);
        d.Append(choice(IDC_BLEND_BASELINE, &E::displayFlagD, {{0, off}, {1, on}}));
        d.Append(choice(IDC_BLEND_FILTER_TYPE, &E::filterType,
                        {{0, Resources::string(IDS_BLEND_NONE)},
                         {Spectrum::kSavitzkyGolay, Resources::string(IDS_BLEND_SAVITZKY_GOLAY)},
                         {Spectrum::kBoxcar, Resources::string(IDS_BLEND_BOXCAR)}}));
        d.Append(factor(IDC_BLEND_FACTOR1, &E::factor1, -99.99, 99.99));
        // Made without `choice`, so it has no blank entry: an operation is not read from the
        // spectra and cannot be mixed.
        FieldDef operation = ModelFields::Coded(IDC_BLEND_OPERATION, &E::operation, "", "", "", {});
        // The string ids must be consecutive and in the order of the Operation enum: kDivide takes
        // the first id plus 4.
        for (int op = kScale; op <= kDivide; ++op)
            operation.enumDefs.emplace_back(op, Resources::string(kw::res::StringId(IDS_BLEND_OPERATION_FIRST + op)));
        operation.readOnly = false;
        d.Append(operation);
        d.Append(factor(IDC_BLEND_FACTOR2, &E::factor2, -99.99, 99.99));
        // The mixed value -50000.0 lies outside this range, so it cannot be mistaken for a real
        // threshold.
        FieldDef percent = factor(IDC_BLEND_MS_PERCENT, &E::msPercent, 0.0, 100.0);
        percent.nullable = true;
        d.Append(percent);
        return d;
    }();
    return defs;
}

void BlendSpectraData::FilterTypeChanged()
{
    if (filterType == -1)
        filterWidth = derivative = -1;
    else if (filterType == 0)
        filterWidth = derivative = 0;
}

void BlendSpectraData::FilterWidthChanged()
{
    if (filterWidth == -1) {
        derivative = filterType = -1;
    } else if (filterWidth == 0) {
        derivative = filterType = 0;
    } else if (filterType == 0) {
        // Only a missing filter is replaced; a boxcar already chosen stays, and the derivative is
        // not touched.
        filterType = Spectrum::kSavitzkyGolay;
    }
}

void BlendSpectraData::DerivativeChanged()
{
    if (derivative == -1) {
        // A derivative of 0 matches neither branch, because smoothing without a derivative is
        // valid: width and filter stay. Going from no filter to derivative 2 gives the minimum
        // width and Savitzky-Golay.
        filterWidth = filterType = -1;
    } else if (derivative != 0) {
        if (filterWidth == 0)
            filterWidth = Spectrum::kMinWidth;
        if (filterType == 0)
            filterType = Spectrum::kSavitzkyGolay;
    }
}

// If no spectrum is shown, every setting keeps the value it had before the call.
void BlendSpectraData::TakeFromShown(const Spectra& spectra)
{
    bool first = true;
    // Once mixed, a setting stays mixed: widths 5, 7, 5 give 5, then -1, and the last 5 differs
    // from -1 and sets -1 again. Generic because the settings are integers with -1 and a double
    // with kMixed.
    const auto take = [&first](auto& field, auto value, auto mixed) {
        if (first)
            field = value;
        else if (field != value)
            field = mixed;
    };
    for (const auto& spectrum : spectra) {
        const SpectrumViewable* record = SpectrumViewable::Of(spectrum.get());
        if (record == nullptr || !record->visible)
            continue;
        take(displayFlagA, spectrum->switchA, -1);
        if (const auto* uv = dynamic_cast<const UVSpectrum*>(spectrum.get())) {
            take(filterWidth, uv->width, -1);
            take(derivative, uv->derivative, -1);
            take(displayFlagD, uv->switchB, -1);
            take(filterType, uv->filterKind, -1);
        } else if (const auto* ms = dynamic_cast<const MSSpectrum*>(spectrum.get())) {
            take(msPercent, ms->threshold, kMixed);
        }
        // Reached only for a shown spectrum, so hidden ones at the start of the list do not use up
        // the first turn, which overwrites old values instead of comparing with them.
        first = false;
    }
}
