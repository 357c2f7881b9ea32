// A drawing a user puts on top of a page: lines, arrows, rectangles, ellipses and text boxes. Geometry
// is in the page's world (FRect.h); each object draws itself through an MDC, says which of its parts lies
// under a point and moves that part.
#pragma once

#include <framework/core/CObject.h>
#include <framework/ui/drawing/GdiTypes.h>
#include <memory>
#include <views/FRect.h>

class CArchive;
class MDC;

// What a point touches of an object: its body, one end of a line, or one corner of a rectangle by the
// corners' stored order (x1, y1), (x1, y2), (x2, y1), (x2, y2).
enum AnnotateSelType
{
    AST_NONE = 0,
    AST_BODY = 1,
    AST_POINT1 = 2,
    AST_POINT2 = 3,
    AST_X1Y1 = 4,
    AST_X1Y2 = 5,
    AST_X2Y1 = 6,
    AST_X2Y2 = 7
};

// The tools that make objects, in the order the tool boxes list them.
enum AnnotateType
{
    AT_NORMAL = 0,
    AT_LINE = 1,
    AT_ARROW = 2,
    AT_ARROW_BOTH = 3,
    AT_RECT = 4,
    AT_CIRCLE = 5,
    AT_TEXT = 6
};

class AnnotateObj : public CObject
{
    DECLARE_DYNAMIC(AnnotateObj)
public:
    ~AnnotateObj() override;

    // Its extent, normalised.
    virtual FRect GetBounds() const = 0;
    virtual void Draw(MDC& mdc) const = 0;
    // The part within `tolerance` (world units) of `p`; handles come before the body.
    virtual AnnotateSelType HitTest(const FPoint& p, double tolerance) const = 0;
    // Moves the part `kind` by (dx, dy); AST_BODY moves the whole object.
    virtual void Move(AnnotateSelType kind, double dx, double dy) = 0;
    // A copy of the same class with the same values (selection included).
    virtual std::unique_ptr<AnnotateObj> Clone() const = 0;
    // Takes the values of `other`, which must be of the same class: the sheet's copy comes back this way.
    virtual void Assign(const AnnotateObj& other);

    void Serialize(CArchive& ar) override;

    bool m_bSelected = false;
    LOGPEN m_logPen{PS_SOLID, {10, 0}, RGB(0, 0, 0)};

protected:
    AnnotateObj() = default;
    AnnotateObj(const AnnotateObj&) = default;
    AnnotateObj& operator=(const AnnotateObj&) = default;
    // Values read from an archive are refused when they could not have been written by us.
    static void Require(bool condition);
};
