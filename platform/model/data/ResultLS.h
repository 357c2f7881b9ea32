// A light-scattering result: the companion of a main result, itself a sub-result, which may group the
// results of the light-scattering detector's other channels.
#pragma once

#include <model/data/ResultSub.h>

class ResultLS : public ResultSub
{
    DECLARE_DYNCREATE(ResultLS)

public:
    static constexpr int kClassCode = 2;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultLS>(*this); }
    int ClassCode() const override { return kClassCode; }
};
