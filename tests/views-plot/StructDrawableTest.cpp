// The structure plot: atoms labelled by symbol and charge (a plain carbon by its bonds alone), bonds drawn
// between them as one, two or three lines, the structure centred and its bonds never longer than drawn
// by hand.
#include "PlotFixture.h"

#include <framework/ui/drawing/CDC.h>
#include <gtest/gtest.h>
#include <views/DrawDef2D.h>
#include <views/MDC.h>
#include <views/StructDrawable.h>

namespace {

Molecule2D structDiatomic(int order)
{
    Molecule2D m;
    m.atoms = {{0.0, 0.0, "C", 0}, {1.5, 0.0, "C", 0}};
    m.bonds = {{0, 1, order}};
    return m;
}

// The rows of `column` where runs of the colour begin.
int structRuns(const QImage& image, int column, QRgb colour)
{
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < image.height(); ++y) {
        const bool hit = image.pixel(column, y) == colour;
        runs += hit && !inside;
        inside = hit;
    }
    return runs;
}

TEST(StructDrawable, LabelsAtomsBySymbolAndCharge)
{
    const struct
    {
        Molecule2D::Atom atom;
        bool bonded;
        const char* label;
    } cases[] = {
        {{0, 0, "C", 0}, true, ""},       {{0, 0, "C", 0}, false, "C"},  {{0, 0, "C", -1}, true, "C-"},
        {{0, 0, "N", 0}, true, "N"},      {{0, 0, "O", -1}, true, "O-"}, {{0, 0, "Fe", 2}, true, "Fe2+"},
        {{0, 0, "S", -2}, false, "S2-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StructDrawable::AtomLabel(c.atom, c.bonded), CString(c.label)) << c.label;
}

TEST(StructDrawable, DrawsEachBondAsManyLinesAsItsOrderCentredAndAtMostAHandDrawnLength)
{
    DrawDef2D def;
    PlotPen pen = def.Pen(DrawDef2D::PenAxis);
    pen.colour = RGB(0, 160, 0);
    def.SetPen(DrawDef2D::PenAxis, pen);
    const QRgb green = qRgb(0, 160, 0);
    StructDrawable drawable;
    drawable.SetDrawDef(&def);
    drawable.SetBoundingRect(CRect(0, 0, 600, 400));
    QImage image(600, 400, QImage::Format_RGB32);
    CDC dc;
    dc.CreateForDevice(&image);
    for (int order : {1, 2, 3}) {
        SCOPED_TRACE(order);
        const Molecule2D m = structDiatomic(order);
        drawable.DisplayStructure(&m); // untitled: the title would cross the columns looked at
        image.fill(Qt::white);
        drawable.Draw(&dc);
        const CRect area = drawable.MakeMDC(nullptr).GetPlotArea();
        const int middle = area.left + area.Width() / 2;
        EXPECT_EQ(structRuns(image, middle, green), order);
        // The bond's ends: at most the longest bond either side of the middle, none beyond.
        const int half = int(StructDrawable::kMaxBondLength / 2);
        EXPECT_GE(structRuns(image, middle - half + 3, green), 1);
        EXPECT_GE(structRuns(image, middle + half - 3, green), 1);
        EXPECT_EQ(structRuns(image, middle - half - 3, green), 0);
        EXPECT_EQ(structRuns(image, middle + half + 3, green), 0);
    }

    const Molecule2D ethane = structDiatomic(1);
    drawable.DisplayStructure(&ethane, "Ethane");
    EXPECT_EQ(drawable.title, CString("Ethane"));
    drawable.DisplayStructure(nullptr);
    EXPECT_FALSE(drawable.HasStructure());
    EXPECT_TRUE(drawable.title.IsEmpty());
    image.fill(Qt::white);
    drawable.Draw(&dc);
    const CRect area = drawable.MakeMDC(nullptr).GetPlotArea();
    EXPECT_EQ(structRuns(image, area.left + area.Width() / 2, green), 0);
}

} // namespace
