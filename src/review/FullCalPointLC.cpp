/*
 * Builds the column lists for calibration-point rows by putting the point's fields ahead of those
 * of the result row. The LC and GPC rows share one builder and differ in the point fields they
 * pass, so each class keeps its own static list.
 */
#include "FullCalPointLC.h"

#include "ReviewRowFields.h"

#include <model/data/CalPointGPC.h>
#include <model/data/CalPointLC.h>
#include <model/data/SampleSetDB.h>

namespace {

FieldDefs pointRowFields(const FieldDefs& pointFields)
{
    // The probe serves only to describe the row's layout, so its other parts may be null; it
    // borrows this local sample set.
    SampleSetDB sampleSet;
    const FullCalPointLC probe(nullptr, &sampleSet, nullptr, nullptr, nullptr, nullptr);
    FieldDefs out;
    reviewrows::AppendSupplied(out, pointFields, probe, &FullCalPointLC::m_pPoint, {30000, 30566, 28764});
    reviewrows::AppendRowFields(out, FullResult::BuildFieldDefs(), {30000, 30566, 28764});
    return out;
}

} // namespace

const FieldDefs& FullCalPointLC::BuildFieldDefs()
{
    static const FieldDefs fields = pointRowFields(CalPointLC::GetFieldDefs());
    return fields;
}

FullCalPointGPC::FullCalPointGPC(CalPointGPC* point, SampleSetDB* sampleSet, VialDB* vial,
                                 InjectionDB* injection, ChromDB* chrom, Result* result)
    : FullCalPointLC(point, sampleSet, vial, injection, chrom, result)
{
}

const FieldDefs& FullCalPointGPC::BuildFieldDefs()
{
    static const FieldDefs fields = pointRowFields(CalPointGPC::GetFieldDefs());
    return fields;
}
