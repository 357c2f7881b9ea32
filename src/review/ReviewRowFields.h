// The fields of the review's chromatogram and result rows, each with the part of the row that supplies
// its value: a legend or a table reads a field of a row by formatting it out of that part. Built once and
// shared; the chromatogram row's check-box field 26409 only outside the edition.
#pragma once

#include <base/data/FieldDef.h>
#include <vector>

class ChromDB;
class InjectionDB;
class Result;
class ResultSet;
class SampleSetDB;
class VialDB;

namespace reviewrows {

enum class RowPart
{
    SampleSet,
    Vial,
    Injection,
    Chrom,
    Result,
    ResultSet,
};

struct RowField
{
    FieldDef def;
    RowPart part;
};
using RowFields = std::vector<RowField>;

// The parts of one row; a part the row lacks is null.
struct RowParts
{
    const SampleSetDB* sampleSet = nullptr;
    const VialDB* vial = nullptr;
    const InjectionDB* injection = nullptr;
    const ChromDB* chrom = nullptr;
    const Result* result = nullptr;
    const ResultSet* resultSet = nullptr;

    const void* Of(RowPart part) const;
};

// A chromatogram row: sample set, vial, injection and chromatogram fields.
const RowFields& ChromRowFields();
// A result row: the result's fields, the chromatogram row's (without 26409), the result set's.
const RowFields& ResultRowFields();
// A sub-result row: the result's fields and the chromatogram row's without 29994, 29996 and 29992.
const RowFields& SubResultRowFields();
const RowField* FindRowField(const RowFields& fields, int id);

} // namespace reviewrows
