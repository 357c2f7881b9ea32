// The result of a GPC run with a viscometer: the GPC result with its viscometry companion
// (ResultGPC::GetViscoResult).
#pragma once

#include <model/data/ResultGPC.h>

class ResultGPCV : public ResultGPC
{
    DECLARE_DYNCREATE(ResultGPCV)

public:
    static constexpr int kClassCode = 4;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultGPCV>(*this); }
    int ClassCode() const override { return kClassCode; }
};
