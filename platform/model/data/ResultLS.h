// A light-scattering result: the companion of a main result, itself a sub-result, which may group the
// results of the light-scattering detector's other channels.
#pragma once

#include <model/data/Dists.h>
#include <model/data/ResultSub.h>

class ResultLS : public ResultSub
{
    DECLARE_DYNCREATE(ResultLS)

public:
    static constexpr int kClassCode = 2;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultLS>(*this); }
    int ClassCode() const override { return kClassCode; }

    CString detectorName;                // the light-scattering detector, as its calibration names it
    quint32 lsCalibId = GetNULL_IDENT(); // the calibration the molar masses were made with
    // Molar masses and radii from the scattering itself, slice by slice over the concentration's slices.
    Dists dists;

protected:
    int storeContent() const override;
    int fetchContent() override;
    void clearCalculated() override;
};
