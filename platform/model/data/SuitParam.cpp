/*
 * Describes the suitability settings to the editing code and moves them to and from an archive.
 * GetFieldDefs ties thirteen of the members to field ids, limits and titles through their offsets;
 * the two switches, choice, the two check options and intervalMode have no definition there.
 * Serialize carries all nineteen members, so a new member needs a place in both of its branches,
 * and one that users edit needs a definition as well.
 */
#include <framework/core/CArchive.h>
#include <model/data/ModelFields.h>
#include <model/data/ParamArchive.h>
#include <model/data/SuitParam.h>

namespace {

// Written as a 16-bit number at the head of each stored block, so its type is part of the stored
// format.
constexpr uint16_t kSuitParamSchema = 1;

FieldDef suitNumber(int id, int offset, int decimals, double minimum, double maximum, const char* title)
{
    FieldDef def(id, FieldTypeDouble, offset, 7, decimals, minimum, maximum, true, 0, 0, CString(),
                 CString());
    def.title = title;
    return def;
}

FieldDef suitWhole(int id, int offset, int minimum, int maximum, const char* title)
{
    FieldDef def(id, FieldTypeInt, offset, 5, 0, minimum, maximum, true, 0, 0, CString(), CString());
    def.title = title;
    return def;
}

// Each pair becomes one entry of the enum: the number kept in the member and the text that stands
// for it.
FieldDef suitChoice(int id, int offset, const char* title,
                    std::initializer_list<std::pair<int, const char*>> entries)
{
    FieldDef def(id, FieldTypeEnum, offset, 0, 0, 0.0, 0.0, false, 0, 0, CString(), CString());
    for (const auto& [value, text] : entries)
        def.enumDefs.emplace_back(value, text);
    def.title = title;
    return def;
}

} // namespace

const FieldDefs& SuitParam::GetFieldDefs()
{
    using ModelFields::OffsetOf;
    // The list is built by the first call and shared by later ones, so callers get a reference
    // that stays valid and must not depend on any one SuitParam object.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(suitNumber(29082, OffsetOf(&SuitParam::requiredResolution), 2, 0.0, 1000.0,
                            "Required Resolution"));
        d.Append(suitWhole(29092, OffsetOf(&SuitParam::heightA), 1, 99, "Height A (%)"));
        d.Append(suitWhole(29095, OffsetOf(&SuitParam::heightB), 1, 99, "Height B (%)"));
        d.Append(suitWhole(29098, OffsetOf(&SuitParam::firstCount), 1, 1000, "Points at the Heights"));
        d.Append(suitWhole(29099, OffsetOf(&SuitParam::secondCount), 1, 1000, "Points on the Tangents"));
        d.Append(suitWhole(29101, OffsetOf(&SuitParam::thirdCount), 1, 1000, "Points in Five Sigma"));
        // The entries cover 30585 to 30589 without a gap: kBaselineNoise + 1 is 30587 and + 2 is
        // 30588. NeedsNoiseAndDrift relies on the last four being contiguous.
        d.Append(suitChoice(29094, OffsetOf(&SuitParam::noiseType), "Noise",
                            {{kNoiseFromInterval, "Noise in the Interval"},
                             {kBaselineNoise, "Baseline Noise"},
                             {kBaselineNoise + 1, "Peak-to-Peak Noise"},
                             {kBaselineNoise + 2, "RMS Noise"},
                             {kLastNoiseFromDrift, "ASTM Noise"}}));
        d.Append(suitChoice(29100, OffsetOf(&SuitParam::plateCountMethod), "Plate Count",
                            {{1, "Half Height"}, {2, "Tangent"}, {3, "Five Sigma"}, {4, "USP"}}));
        d.Append(suitNumber(29090, OffsetOf(&SuitParam::intervalStart), 3, 0.0, 655.0,
                            "Noise Interval Start (min)"));
        d.Append(
            suitNumber(29091, OffsetOf(&SuitParam::intervalEnd), 3, 0.0, 655.0, "Noise Interval End (min)"));
        d.Append(suitNumber(29088, OffsetOf(&SuitParam::voidTime), 3, 0.0, 655.0, "Void Time (min)"));
        d.Append(
            suitNumber(29089, OffsetOf(&SuitParam::columnLength), 1, 0.0, 10000.0, "Column Length (mm)"));
        d.Append(suitNumber(29087, OffsetOf(&SuitParam::particleSize), 2, 0.0, 1000.0, "Particle Size (µm)"));
        return d;
    }();
    return defs;
}

bool SuitParam::NeedsNoiseAndDrift() const
{
    // Either half is enough. With noiseType 30585, checkPeakData 1 and checkPointCounts 0 the
    // first half answers true; setting checkPointCounts to 1 makes it false. A noiseType from
    // 30586 to 30589 answers true whatever the checks say.
    return (checkPeakData != 0 && checkPointCounts == 0) ||
           (noiseType >= kBaselineNoise && noiseType <= kLastNoiseFromDrift);
}

void SuitParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order here is the stored format and must match the reading chain below. The int
        // members go out as int32_t to fix their width in the archive.
        ar << kSuitParamSchema << int32_t(enabled) << int32_t(forUnknowns) << int32_t(choice)
           << requiredResolution << int32_t(heightA) << int32_t(heightB) << int32_t(firstCount)
           << int32_t(secondCount) << int32_t(thirdCount) << int32_t(checkPeakData)
           << int32_t(checkPointCounts) << int32_t(noiseType) << int32_t(plateCountMethod) << intervalStart
           << intervalEnd << int32_t(intervalMode) << voidTime << columnLength << particleSize;
        return;
    }
    ParamArchive::ReadSchema(ar, kSuitParamSchema);
    // The whole numbers are read into int32_t locals, the width they were written with, and copied
    // to the int members afterwards; the doubles go straight into their members.
    int32_t on = 0, unknowns = 0, chosen = 0, a = 0, b = 0, c1 = 0, c2 = 0, c3 = 0, peakData = 0, counts = 0,
            noise = 0, plates = 0, mode = 0;
    ar >> on >> unknowns >> chosen >> requiredResolution >> a >> b >> c1 >> c2 >> c3 >> peakData >> counts >>
        noise >> plates >> intervalStart >> intervalEnd >> mode >> voidTime >> columnLength >> particleSize;
    enabled = on;
    forUnknowns = unknowns;
    choice = chosen;
    heightA = a;
    heightB = b;
    firstCount = c1;
    secondCount = c2;
    thirdCount = c3;
    checkPeakData = peakData;
    checkPointCounts = counts;
    noiseType = noise;
    plateCountMethod = plates;
    intervalMode = mode;
}
