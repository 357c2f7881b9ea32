// The result of MS data: its peaks with their mass spectra.
#pragma once

#include <model/data/Result.h>

class ResultMS : public Result
{
    DECLARE_DYNCREATE(ResultMS)

public:
    static constexpr int kClassCode = 6;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultMS>(*this); }
    int ClassCode() const override { return kClassCode; }
};
