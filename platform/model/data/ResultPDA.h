// The result of PDA (3D UV) data: its peaks with their spectra, and each peak's spectral purity and
// library hits as processing found them (stored with the result).
#pragma once

#include <model/data/PeakPDA.h>
#include <model/data/Result.h>
#include <model/data/UVMatch.h>

class ResultPDA : public Result
{
    DECLARE_DYNCREATE(ResultPDA)

public:
    static constexpr int kClassCode = 5;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultPDA>(*this); }
    int ClassCode() const override { return kClassCode; }

    // What processing measured of one peak: its purity angle and threshold and one entry per spectrum.
    struct PeakPurity
    {
        double angle = FieldDef::kUnsetDouble;
        double threshold = FieldDef::kUnsetDouble;
        std::vector<Purity> spectra;
    };
    // By peak index; a peak past its end, or with no spectra, has no purity measured.
    std::vector<PeakPurity> purity;

    // The purity of peak `index`, or null when none was measured.
    const PeakPurity* PurityOf(int index) const;
    // Puts the peak's purity into its table row: fields 30690 and 30691 and its purity entries (unset
    // and none without a measured purity).
    void FillPurity(int index, PeakPDA& row) const;

    // By peak index, the library hits of the peak's spectrum, the best first; a peak past its end has none.
    std::vector<std::vector<UVMatch>> matches;
    // The hits of peak `index`, or null when it has none.
    const std::vector<UVMatch>* MatchesOf(int index) const;

protected:
    int storeContent() const override;
    int fetchContent() override;
};
