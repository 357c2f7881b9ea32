#include "MSStick3D.h"

#include "Contour.h"

#include <algorithm>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPen.h>
#include <memory>
#include <vector>

namespace {

constexpr int kStickLevels = 16;
// Masses are drawn each one: a mass spectrum's sticks are the data, not a sampling of them.
constexpr int kEveryMass = 1 << 20;

} // namespace

void MSStick3D::Draw(CDC* dc, const Projection3D& projection, const Def3D*)
{
    if (dc == nullptr || m_grid.IsEmpty())
        return;
    findRange();
    const ViewBox3D& box = projection.Box();
    const int columns = std::max(1, projection.Area().Width());
    std::vector<std::unique_ptr<CPen>> pens;
    for (int i = 0; i < kStickLevels; ++i)
        pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, Contour::LevelColour(i, kStickLevels)));
    CPen* oldPen = dc->SelectObject(pens.front().get());
    const double span = box.zTo() > box.zFrom() ? box.zTo() - box.zFrom() : 1.0;
    // Sticks in a row of one level go to the device together: one call per run, not one per stick, and
    // still in their order back to front.
    std::vector<POINT> ends;
    std::vector<DWORD> counts;
    int runLevel = 0;
    const auto drawRun = [&] {
        if (counts.empty())
            return;
        dc->SelectObject(pens[std::size_t(runLevel)].get());
        dc->PolyPolyline(ends.data(), counts.data(), int(counts.size()));
        ends.clear();
        counts.clear();
    };
    for (const std::size_t channel : channelsBackToFront(projection, kEveryMass)) {
        const double mass = m_grid.yStart + double(channel) * m_grid.yStep;
        for (const TracePoint& p : trace(channel, projection, columns)) {
            if (!(p.value > box.zFrom()) || p.value <= 0.0)
                continue;
            const CPoint foot = projection.At(p.x, mass, box.zFrom());
            const CPoint tip = projection.At(p.x, mass, p.value);
            if (foot == tip)
                continue; // no height to show
            const int level =
                std::clamp(int((p.value - box.zFrom()) / span * kStickLevels), 0, kStickLevels - 1);
            if (level != runLevel) {
                drawRun();
                runLevel = level;
            }
            ends.push_back(foot);
            ends.push_back(tip);
            counts.push_back(2);
        }
    }
    drawRun();
    dc->SelectObject(oldPen);
}
