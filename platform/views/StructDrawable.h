// The structure plot: a compound's structure drawn from its atoms' 2D coordinates, bonds as lines (two or
// three for double and triple bonds, a dashed second line for aromatic ones) and every atom but a plain
// carbon by its symbol and charge. The drawing keeps the structure's proportions and never draws a bond
// longer than a hand-drawn one, however few atoms there are. It draws through the device context, so it
// prints as it shows. The plot knows no library: its caller hands it the structure.
#pragma once

#include "PlotDrawable2D.h"

#include <base/data/Molecule2D.h>
#include <framework/core/CString.h>

class StructDrawable : public PlotDrawable2D
{
public:
    // The longest a bond is drawn, in units of a 96-dpi screen.
    static constexpr double kMaxBondLength = 48.0;

    StructDrawable();

    // Shows the structure under the title; null shows nothing.
    void DisplayStructure(const Molecule2D* structure, const CString& title = CString());
    bool HasStructure() const { return !m_structure.IsEmpty(); }
    const Molecule2D& GetStructure() const { return m_structure; }

    // The text drawn for an atom: its symbol and charge ("N", "O-", "Fe2+"); empty for a plain carbon
    // with bonds, which the bonds' corner shows.
    static CString AtomLabel(const Molecule2D::Atom& atom, bool bonded);

protected:
    void DrawViewport(MDC& mdc) override;

private:
    Molecule2D m_structure;
};
