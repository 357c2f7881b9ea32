// A rectangle (AT_RECT) or the ellipse inside one (AT_CIRCLE) on a page: outlined with the pen, filled
// with the brush, the background colour showing between a hatch's lines.
#pragma once

#include <views/AnnotateObj.h>

class RectObj : public AnnotateObj
{
    DECLARE_SERIAL(RectObj)
public:
    RectObj();
    RectObj(int type, const FRect& rect, const LOGPEN& pen, const LOGBRUSH& brush, COLORREF background);

    FRect GetBounds() const override;
    void Draw(MDC& mdc) const override;
    AnnotateSelType HitTest(const FPoint& p, double tolerance) const override;
    void Move(AnnotateSelType kind, double dx, double dy) override;
    std::unique_ptr<AnnotateObj> Clone() const override;
    void Assign(const AnnotateObj& other) override;
    void Serialize(CArchive& ar) override;

    int m_nType = AT_RECT;
    FRect m_rect;
    LOGBRUSH m_logBrush{BS_HOLLOW, RGB(255, 255, 255), 0};
    COLORREF m_cBackColor = RGB(255, 255, 255);

protected:
    // Selects pen, brush and background into the context for the outline and fill; undone by the
    // returned object's end of life.
    class Tools;
    // The rectangle in logical units of the context.
    CRect LogicalRect(const MDC& mdc) const;
};
