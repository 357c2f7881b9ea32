// A result's channel under a method's smoothing-and-offset sets: the derived channel that processing
// integrates instead of the stored one.
#include <model/data/Chrom2DDerived.h>
#include <model/data/ProcMethParams.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>

namespace {

bool sameSmoothing(const SmoothAndOffsetParams& a, const SmoothAndOffsetParams& b)
{
    return a.offset == b.offset && a.kind == b.kind && a.width == b.width;
}

// The channel that was smoothed into this one, or the channel itself when it was not.
Chrom2D* storedChannelOf(Chrom2D* chrom)
{
    auto* derived = dynamic_cast<Chrom2DDerived*>(chrom);
    return derived != nullptr && derived->GetSource2D() != nullptr ? derived->GetSource2D() : chrom;
}

Chrom2D* registeredChrom2D(Result* result)
{
    return result != nullptr ? dynamic_cast<Chrom2D*>(result->GetChrom2D()) : nullptr;
}

} // namespace

SmoothAndOffsetParams ProcMethodSet::SmoothingOf(const Result& result)
{
    const auto* derived = dynamic_cast<const Chrom2DDerived*>(result.GetChrom2D());
    return derived != nullptr && derived->GetSource2D() != nullptr ? derived->madeWith
                                                                   : SmoothAndOffsetParams{};
}

bool ProcMethodSet::FixSmoothingAndOffset(Result* result, Chrom2D* chrom, SmoothAndOffsetParams* set, bool)
{
    if (result == nullptr || chrom == nullptr || set == nullptr)
        return false;
    auto* shown = dynamic_cast<Chrom2DDerived*>(chrom);
    const bool smoothed = shown != nullptr && shown->GetSource2D() != nullptr;
    Chrom2D* stored = storedChannelOf(chrom);
    const bool fits = smoothed ? sameSmoothing(shown->madeWith, *set) : set->SmoothsNothing();
    if (fits) {
        if (result->GetChrom2D() == nullptr)
            result->RegisterChrom2D(chrom);
        return false;
    }
    if (set->SmoothsNothing()) {
        // The stored channel goes back to whoever adopts it; the smoothed one no longer holds it.
        if (smoothed)
            shown->ReleaseSource2D();
        result->RegisterChrom2D(stored);
        return true;
    }
    auto made = std::make_unique<Chrom2DDerived>();
    if (Proc::SmoothAndOffset(*stored, *set, *made) != 0)
        return false;
    made->id = stored->id;
    made->smoothKind = set->kind;
    made->smoothWidth = set->width;
    made->madeWith = *set;
    if (const auto* from3D = dynamic_cast<const Chrom2DDerived*>(stored))
        made->SetChromL3D(from3D->GetChromL3D());
    // The stored channel lives on inside the one that replaces it, whoever held it before.
    const bool owns = !smoothed || shown->OwnsSource2D();
    if (smoothed)
        shown->ReleaseSource2D();
    made->SetSource2D(stored, owns);
    result->RegisterChrom2D(made.release());
    return true;
}

bool ProcMethodSet::FixChromsForSmoothingAndOffset(Result* result, Chrom2D* chrom, ProcMeth* method, Chrom2D*,
                                                   Chrom2D* lightScattering, Chroms&, MethSet*,
                                                   ProcMethodSet*, bool quiet, bool)
{
    ProcMethParams params;
    if (result == nullptr || method == nullptr || ProcMethParams::Decode(*method, params) != 0)
        return false;
    bool changed = FixSmoothingAndOffset(result, chrom, &params.smoothMain, quiet);
    for (Result* sub : result->subResults)
        if (Chrom2D* subChrom = registeredChrom2D(sub))
            changed = FixSmoothingAndOffset(sub, subChrom, &params.smoothSub, quiet) || changed;
    if (Result* ls = result->GetLsResult()) {
        Chrom2D* lsChrom = lightScattering != nullptr ? lightScattering : registeredChrom2D(ls);
        if (lsChrom != nullptr)
            changed = FixSmoothingAndOffset(ls, lsChrom, &params.smoothLs, quiet) || changed;
    }
    return changed;
}
