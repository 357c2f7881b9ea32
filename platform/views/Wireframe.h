// The 3D graphic of PDA data: one trace along time for each of (at most so many) wavelengths, drawn from
// the back to the front; the ground under each trace is painted in the plot's background first, so the
// traces in front hide those behind them.
#pragma once

#include "Grob3D.h"

class Wireframe : public Grob3D
{
public:
    // Traces into the depth beyond this many are thinned: more would merge into a solid.
    static constexpr int kMostTraces = 80;

    Wireframe() = default;
    void Draw(CDC* dc, const Projection3D& projection, const Def3D* def) override;

protected:
    // `filled` paints the ground under each trace in the colour of the trace's highest level.
    explicit Wireframe(bool filled) : m_filled(filled) {}

private:
    bool m_filled = false;
};
