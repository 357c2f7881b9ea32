// A sub-result: the result of one detector channel of a main result's family (a GPC detector set,
// a PDA wavelength). Its mainResultId names the main result.
#pragma once

#include <model/data/Result.h>

class ResultSub : public Result
{
    DECLARE_DYNCREATE(ResultSub)

public:
    static constexpr int kClassCode = 1;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultSub>(*this); }
    int ClassCode() const override { return kClassCode; }
};
