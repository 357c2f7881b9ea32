// A group of curves drawn, scaled and picked as one graphic; each member adds a legend line.
#pragma once

#include "GrCurve.h"
#include "GrLegend.h"

#include <vector>

class MultiGrCurve : public Grob
{
public:
    MultiGrCurve() = default;
    MultiGrCurve(const MultiGrCurve& other);
    MultiGrCurve& operator=(const MultiGrCurve&) = delete;

    std::unique_ptr<Grob> Clone() const override { return std::make_unique<MultiGrCurve>(*this); }
    void Draw(MDC& mdc, const DrawDef2D* def) override;
    bool Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region) override;
    bool GetMinMax(const DrawDef2D* def, WorldRect& rect) const override;

    void Add(std::unique_ptr<GrCurve> curve) { m_members.push_back(std::move(curve)); }
    size_t GetCount() const { return m_members.size(); }
    GrCurve* GetAt(size_t index) const { return m_members[index].get(); }
    // The member the last Picked hit, or null.
    GrCurve* GetPicked() const { return m_picked; }
    void AddLegendLines(std::vector<GrLegend::Line>& lines) const;

private:
    std::vector<std::unique_ptr<GrCurve>> m_members;
    GrCurve* m_picked = nullptr;
};
