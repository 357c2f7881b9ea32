// A row of the review's result tables: a chromatogram row's parts with one of their results and the
// result set it belongs to. The row borrows its parts and the result; the result set is its own, fetched
// by the result's result-set id (empty, with the null date, when the result belongs to none).
#pragma once

#include "FullChrom.h"

class Result;
class ResultSet;

class FullResult : public FullChrom
{
public:
    // `sampleSet` must not be null: the row shows another row's sample set.
    FullResult(SampleSetDB* sampleSet, VialDB* vial, InjectionDB* injection, ChromDB* chrom, Result* result);
    ~FullResult() override;

    Result* m_pResult;
    ResultSet* m_pResultSet;

    // The fields of a result row: the result's, the chromatogram row's (without 26409) and the result
    // set's. Built on the first call and shared.
    static const FieldDefs& BuildFieldDefs();
    const FieldDefs& VGetFieldDefs() const override { return BuildFieldDefs(); }
    // The fields of a sub-result row: the result's and the chromatogram row's without 29994, 29996 and
    // 29992.
    static const FieldDefs& BuildSubResultFieldDefs();
};
