// The result of PDA (3D UV) data: its peaks with their spectra.
#pragma once

#include <model/data/Result.h>

class ResultPDA : public Result
{
    DECLARE_DYNCREATE(ResultPDA)

public:
    static constexpr int kClassCode = 5;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultPDA>(*this); }
    int ClassCode() const override { return kClassCode; }
};
