/*
 * Clears the plot and rebuilds it for one peak, the peak's curve first and the hit's after it. A
 * peak without points shows nothing even if a hit is given, and the texts are taken only along
 * with a hit.
 */
#include "MatchDrawable.h"

#include "DrawDef2D.h"
#include "GrCurve.h"

void MatchDrawable::DisplayPeak(const Match* match)
{
    DeleteAllGrobs();
    m_texts = {};
    m_hasHit = false;
    if (match != nullptr && !match->peak.x.empty()) {
        addCurve(match->peak, DrawDef2D::PoolPen(0));
        if (!match->hit.x.empty()) {
            // The hit in its own pen, so that it reads apart from the peak wherever the two differ.
            addCurve(match->hit, DrawDef2D::PoolPen(3));
            m_texts = match->texts;
            m_hasHit = true;
        }
    }
    RecalcDefaultWorld();
    SetRedraw();
}

const CString& MatchDrawable::GetHitText(int index) const
{
    // Static, because the returned reference has to outlive the call.
    static const CString none;
    return index >= 0 && index < int(m_texts.size()) ? m_texts[std::size_t(index)] : none;
}

void MatchDrawable::addCurve(const Curve& curve, int pen)
{
    auto grob = std::make_unique<GrCurve>();
    grob->Init(curve.x, curve.y);
    grob->SetPen(pen);
    grob->SetTitle(curve.title);
    AddGrob(std::move(grob));
}
