/*
 * Fits a molecule's own coordinates into the plot area and draws its bonds, then its atom labels.
 * DisplayStructure keeps a copy and asks for a redraw; DrawViewport works out bounds, scale,
 * positions and labels anew from that copy at each paint. The labels are made before the bonds are
 * drawn, because a bond is shortened at an end that carries text.
 */
#include "StructDrawable.h"

#include "DrawDef2D.h"
#include "MDC.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>
#include <vector>

namespace {

struct StructPoint
{
    double x = 0.0;
    double y = 0.0;
};

// The typical bond length of the structure's own coordinates (the median), so that one long bond does
// not shrink the drawing.
double structTypicalBond(const Molecule2D& structure)
{
    // Both ends of a bond must be valid indices into the atoms, here and in DrawViewport.
    std::vector<double> lengths;
    for (const auto& bond : structure.bonds) {
        const auto& a = structure.atoms[std::size_t(bond.first)];
        const auto& b = structure.atoms[std::size_t(bond.second)];
        const double length = std::hypot(a.x - b.x, a.y - b.y);
        // Atoms lying on one another would pull the median towards zero, and the scale is divided
        // by it.
        if (length > 0.0)
            lengths.push_back(length);
    }
    // A lone atom has no bonds; 1.0 still gives it a margin and a usable divisor.
    if (lengths.empty())
        return 1.0;
    // Only the middle element needs its sorted place. With an even count it is the upper of the
    // two: 1, 2, 4, 9 gives 4.
    std::nth_element(lengths.begin(), lengths.begin() + std::ptrdiff_t(lengths.size() / 2), lengths.end());
    return lengths[lengths.size() / 2];
}

void structLine(CDC* dc, StructPoint a, StructPoint b)
{
    dc->MoveTo(int(std::lround(a.x)), int(std::lround(a.y)));
    dc->LineTo(int(std::lround(b.x)), int(std::lround(b.y)));
}

} // namespace

StructDrawable::StructDrawable()
{
    SubtractFeature(FeatureAxes | FeatureLegendMask);
}

void StructDrawable::DisplayStructure(const Molecule2D* structure, const CString& text)
{
    m_structure = structure != nullptr ? *structure : Molecule2D();
    title = structure != nullptr ? text : CString();
    SetRedraw();
}

CString StructDrawable::AtomLabel(const Molecule2D::Atom& atom, bool bonded)
{
    CString label = atom.symbol.c_str();
    // A carbon with a charge or without bonds keeps its symbol, since no corner of lines would
    // show it.
    if (label == "C" && atom.charge == 0 && bonded)
        return CString();
    if (atom.charge != 0) {
        const int size = std::abs(atom.charge);
        if (size > 1)
            label.AppendFormat("%d", size);
        label += atom.charge > 0 ? "+" : "-";
    }
    return label;
}

void StructDrawable::DrawViewport(MDC& mdc)
{
    if (m_structure.IsEmpty())
        return;
    const Molecule2D& s = m_structure;
    double left = s.atoms.front().x, right = left, bottom = s.atoms.front().y, top = bottom;
    for (const auto& atom : s.atoms) {
        left = std::min(left, atom.x);
        right = std::max(right, atom.x);
        bottom = std::min(bottom, atom.y);
        top = std::max(top, atom.y);
    }
    const CRect area = mdc.GetPlotArea();
    const double bond = structTypicalBond(s);
    // A bond's length of margin all round leaves room for the labels at the edge.
    const double width = right - left + 2.0 * bond;
    const double height = top - bottom + 2.0 * bond;
    // The tightest of three limits wins. With bonds of 1.5 and bounds of 6 by 3, the padded size
    // is 9 by 6; an area of 450 by 240 allows 50 and 40, but the bond limit allows 32, so a bond
    // is drawn 48 long.
    const double scale =
        std::min({double(area.Width()) / width, double(area.Height()) / height, kMaxBondLength / bond});
    // An area without width or height ends here; the negated test also catches a scale that is not
    // a number.
    if (!(scale > 0.0))
        return;
    const double cx = area.left + area.Width() / 2.0;
    const double cy = area.top + area.Height() / 2.0;
    const double mx = (left + right) / 2.0;
    const double my = (top + bottom) / 2.0;
    std::vector<StructPoint> at(s.atoms.size());
    std::vector<int> bonds(s.atoms.size(), 0);
    // The centre of the bounds lands on the centre of the area; y is subtracted because device y
    // grows downwards.
    for (std::size_t i = 0; i < s.atoms.size(); ++i)
        at[i] = {cx + (s.atoms[i].x - mx) * scale, cy - (s.atoms[i].y - my) * scale};
    for (const auto& b : s.bonds) {
        ++bonds[std::size_t(b.first)];
        ++bonds[std::size_t(b.second)];
    }
    CDC* dc = mdc.GetDC();
    const int saved = dc->SaveDC();
    const PlotPen& axis = GetDrawDef()->Pen(DrawDef2D::PenAxis);
    CPen solid(PS_SOLID, std::max(1, axis.width), axis.colour);
    CPen dashed(PS_DASH, 1, axis.colour);
    const int textHeight = std::max(1, dc->GetTextExtent("N").cy);
    std::vector<CString> labels(s.atoms.size());
    for (std::size_t i = 0; i < s.atoms.size(); ++i)
        labels[i] = AtomLabel(s.atoms[i], bonds[i] > 0);
    // Parallel lines lie 12 percent of a typical bond apart, 5.76 for a bond of 48, and at least 2
    // so they do not merge.
    const double spacing = std::max(2.0, bond * scale * 0.12);
    for (const auto& b : s.bonds) {
        StructPoint p = at[std::size_t(b.first)];
        StructPoint q = at[std::size_t(b.second)];
        const double dx = q.x - p.x;
        const double dy = q.y - p.y;
        const double length = std::hypot(dx, dy);
        if (length <= 0.0)
            continue;
        const double ux = dx / length;
        const double uy = dy / length;
        // A labelled atom's bonds stop short of its text.
        const double gap = textHeight * 0.6;
        // The length test leaves short bonds whole, as gaps at both ends would otherwise meet or
        // cross: a text height of 15 gives a gap of 9, so a bond of 18 is not cut.
        if (!labels[std::size_t(b.first)].IsEmpty() && length > 2.0 * gap)
            p = {p.x + ux * gap, p.y + uy * gap};
        if (!labels[std::size_t(b.second)].IsEmpty() && length > 2.0 * gap)
            q = {q.x - ux * gap, q.y - uy * gap};
        // Perpendicular to the bond and one spacing long; double bonds shift each line by half of
        // it, triple bonds shift the outer two by all of it.
        const StructPoint normal{-uy * spacing, ux * spacing};
        // Selected anew for each bond, since an aromatic one leaves the dashed pen in place.
        dc->SelectObject(&solid);
        if (b.order == 2 || b.order == 4) {
            structLine(dc, {p.x + normal.x / 2, p.y + normal.y / 2}, {q.x + normal.x / 2, q.y + normal.y / 2});
            if (b.order == 4)
                dc->SelectObject(&dashed);
            structLine(dc, {p.x - normal.x / 2, p.y - normal.y / 2}, {q.x - normal.x / 2, q.y - normal.y / 2});
        } else {
            structLine(dc, p, q);
            if (b.order == 3) {
                structLine(dc, {p.x + normal.x, p.y + normal.y}, {q.x + normal.x, q.y + normal.y});
                structLine(dc, {p.x - normal.x, p.y - normal.y}, {q.x - normal.x, q.y - normal.y});
            }
        }
    }
    dc->SetTextColor(axis.colour);
    dc->SetBkMode(TRANSPARENT);
    for (std::size_t i = 0; i < s.atoms.size(); ++i) {
        if (labels[i].IsEmpty())
            continue;
        const CSize extent = dc->GetTextExtent(labels[i]);
        dc->TextOut(int(std::lround(at[i].x - extent.cx / 2.0)), int(std::lround(at[i].y - extent.cy / 2.0)),
                    labels[i]);
    }
    dc->RestoreDC(saved);
}
