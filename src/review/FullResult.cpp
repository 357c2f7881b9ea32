/*
 * Joins a result and its result set to a chromatogram row and puts together the field lists by
 * which such rows are read. Each list is merged in a fixed order from the lists of the part
 * classes, with a throwaway probe row and a member pointer naming the part that supplies the
 * values. The probe has a sample set and nothing else, so the constructor must accept a null
 * result.
 */
#include "FullResult.h"

#include "ReviewRowFields.h"

#include <base/data/Environment.h>
#include <model/data/ModelDb.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>

FullResult::FullResult(SampleSetDB* sampleSet, VialDB* vial, InjectionDB* injection, ChromDB* chrom,
                       Result* result)
    : FullChrom(sampleSet, vial, injection, chrom, false), m_pResult(result), m_pResultSet(new ResultSet)
{
    // The parts stay the caller's; the field builders even pass a sample set that lives on the
    // stack.
    m_bOwnsParts = false;
    if (result != nullptr && result->resultSetId != GetNULL_IDENT())
        m_pResultSet->Fetch(result->resultSetId);
}

FullResult::~FullResult()
{
    delete m_pResultSet;
}

const FieldDefs& FullResult::BuildFieldDefs()
{
    static const FieldDefs fields = [] {
        SampleSetDB sampleSet;
        const FullResult probe(&sampleSet, nullptr, nullptr, nullptr, nullptr);
        FieldDefs out;
        reviewrows::AppendSupplied(out, Result::GetFieldDefs(), probe, &FullResult::m_pResult);
        reviewrows::AppendRowFields(out, FullChrom::BuildFieldDefs(), {26409});
        reviewrows::AppendSupplied(out, ResultSet::GetFieldDefs(), probe, &FullResult::m_pResultSet);
        return out;
    }();
    return fields;
}

const FieldDefs& FullResult::BuildSubResultFieldDefs()
{
    // The chromatogram row's list differs by edition, and so does this one.
    auto make = [] {
        // Declared before the probe so that it outlives the row pointing at it.
        SampleSetDB sampleSet;
        const FullResult probe(&sampleSet, nullptr, nullptr, nullptr, nullptr);
        FieldDefs out;
        reviewrows::AppendSupplied(out, Result::GetFieldDefs(), probe, &FullResult::m_pResult);
        reviewrows::AppendRowFields(out, FullChrom::BuildFieldDefs(), {29994, 29996, 29992});
        return out;
    };
    // Each edition has its own static, because a static is filled once and would otherwise keep
    // the list of whichever edition asked first.
    if (Environment::IsTolvane2()) {
        static const FieldDefs edition = make();
        return edition;
    }
    static const FieldDefs fields = make();
    return fields;
}
