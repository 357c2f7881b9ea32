// The result of a capillary electrophoresis run, whose peaks are measured in mobility as well as time.
#pragma once

#include <model/data/Result.h>

class ResultCE : public Result
{
    DECLARE_DYNCREATE(ResultCE)

public:
    static constexpr int kClassCode = 7;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultCE>(*this); }
    int ClassCode() const override { return kClassCode; }
};
