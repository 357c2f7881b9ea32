// A straight line between two page points, plain (AT_LINE), with an arrow head at its second end
// (AT_ARROW) or at both ends (AT_ARROW_BOTH).
#pragma once

#include <views/AnnotateObj.h>

class LineObj : public AnnotateObj
{
    DECLARE_SERIAL(LineObj)
public:
    LineObj();
    LineObj(int type, const FPoint& from, const FPoint& to, const LOGPEN& pen);

    FRect GetBounds() const override;
    void Draw(MDC& mdc) const override;
    AnnotateSelType HitTest(const FPoint& p, double tolerance) const override;
    void Move(AnnotateSelType kind, double dx, double dy) override;
    std::unique_ptr<AnnotateObj> Clone() const override;
    void Assign(const AnnotateObj& other) override;
    void Serialize(CArchive& ar) override;

    int m_nType = AT_LINE;
    FPoint m_p1;
    FPoint m_p2;
};
