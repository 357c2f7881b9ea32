// The result of MS data: its peaks with their mass spectra, and each peak's library hits as processing
// found them (stored with the result).
#pragma once

#include <model/data/MSMatch.h>
#include <model/data/Result.h>
#include <vector>

class ResultMS : public Result
{
    DECLARE_DYNCREATE(ResultMS)

public:
    static constexpr int kClassCode = 6;
    static constexpr int kMsResultType = 4;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultMS>(*this); }
    int ClassCode() const override { return kClassCode; }

    // By peak index, the library hits of the peak's apex spectrum, the best first; a peak past its end
    // has none.
    std::vector<std::vector<MSMatch>> matches;
    // The hits of peak `index`, or null when it has none.
    const std::vector<MSMatch>* MatchesOf(int index) const;

protected:
    int storeContent() const override;
    int fetchContent() override;
};
