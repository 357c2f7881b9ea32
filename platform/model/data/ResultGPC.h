// The result of a GPC (size exclusion) run: its slices give the molecular-weight distribution. A GPCV
// result (ResultGPCV) adds a viscometry companion, which this class keeps so that the family copies,
// stores and fetches it like the other members.
#pragma once

#include <model/data/Dists.h>
#include <model/data/Result.h>

class ResultGPC : public Result
{
    DECLARE_DYNCREATE(ResultGPC)

public:
    static constexpr int kClassCode = 3;

    std::unique_ptr<Result> Clone() const override { return std::make_unique<ResultGPC>(*this); }
    int ClassCode() const override { return kClassCode; }

    // The concentration detector's molar-mass distribution.
    Dists dists;

    // The distribution's averages, polydispersity and peak molar mass join the light-scattering figures.
    void UpdateFigures() override;

    // The viscometry companion of a GPCV result, or null.
    Result* GetViscoResult() const { return m_viscoResult.get(); }
    void SetViscoResult(std::unique_ptr<Result> visco) { m_viscoResult = std::move(visco); }

protected:
    int storeContent() const override;
    int fetchContent() override;
    // The distributions go; the name the user gave stays for the next calculation.
    void clearCalculated() override;
    // What a derived kind stores after the distributions, and reads back in the same order.
    virtual void writeMore(QDataStream&) const {}
    virtual void readMore(QDataStream&) {}
    void adoptMember(std::unique_ptr<Result> member) override;
    void forEachMember(const std::function<void(Result&, int role, int pos)>& f) override;

private:
    ClonePtr<Result> m_viscoResult;
};
