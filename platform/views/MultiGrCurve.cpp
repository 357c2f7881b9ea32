/*
 * Passes drawing, scaling, picking and legend calls on to the member curves in the order they were
 * added.
 */
#include "MultiGrCurve.h"

MultiGrCurve::MultiGrCurve(const MultiGrCurve& other) : Grob(other)
{
    // Members are cloned, so the copy owns its own curves; m_picked stays null, as it would point
    // into the other group.
    for (const auto& m : other.m_members) {
        m_members.emplace_back(static_cast<GrCurve*>(m->Clone().release()));
    }
}

void MultiGrCurve::Draw(MDC& mdc, const DrawDef2D* def)
{
    if (!m_visible) {
        return;
    }
    for (const auto& m : m_members) {
        m->Draw(mdc, def);
    }
}

bool MultiGrCurve::Picked(MDC& mdc, const DrawDef2D* def, PickRegion& region)
{
    m_picked = nullptr;
    if (!m_visible) {
        return false;
    }
    for (const auto& m : m_members) {
        if (m->Picked(mdc, def, region)) {
            m_picked = m.get();
            return true;
        }
    }
    return false;
}

bool MultiGrCurve::GetMinMax(const DrawDef2D* def, WorldRect& rect) const
{
    bool any = false;
    for (const auto& m : m_members) {
        // The call stands before the || so that it runs for each member; swapped, the first true
        // would skip the rest.
        any = m->GetMinMax(def, rect) || any;
    }
    return any;
}

void MultiGrCurve::AddLegendLines(std::vector<GrLegend::Line>& lines) const
{
    for (const auto& m : m_members) {
        lines.push_back({m->GetTitle(), m->GetPen()});
    }
}
