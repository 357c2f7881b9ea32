// A result as the result audit viewer lists it: the result with its sample's name, its vial's text, one
// value shown beside them and whether it takes part in a comparison. Its key is its result id, or its
// chromatogram id while it is not stored.
#pragma once

#include <memory>
#include <model/data/Result.h>
#include <vector>

class CheckedResult : public Result
{
public:
    CheckedResult() = default;
    explicit CheckedResult(const Result& result) : Result(result) {}

    CString sampleName;
    CString vialText;
    CString displayValue;
    double processedDate = 0.0; // the processing date as a table's date field holds it
    int compare = 0;            // 0/1: the comparison lists this result's peaks

    static constexpr int kCompareField = 26836;
    static constexpr int kVialField = 28768;

    // The result id, or the chromatogram id of a result not stored.
    quint32 Key() const;
    // Takes the sample name and vial text from the result's vial, and the shown values from the result.
    void FillFromVial();
    static const FieldDefs& GetFieldDefs();
};

class CheckedResults : public std::vector<std::unique_ptr<CheckedResult>>
{
public:
    // The results `result` superseded, newest first, along the superseded-by links of the store (a result
    // replaced by one that was itself replaced later is found through it). `key` is the result's key.
    // 0 or the database's status.
    static int GetSupercededResults(quint32 key, const Result& result, CheckedResults& out);
};
