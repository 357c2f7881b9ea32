/*
 * Rebuilds the whole plot for each peak handed in: the old curves go, the type of the definition
 * picks the axis titles and the data columns, and the new curves set the world. The distribution
 * plot adds its two curves directly, while the other kinds collect pairs through logPairs and
 * share one call to addCurve at the end.
 */
#include "GpcDistDrawable.h"

#include "DefGPCDistPlot.h"
#include "DefGPCLSConformPlot.h"
#include "DefGPCLSDataPlot.h"
#include "DefGPCUnivCalPlot.h"
#include "DefGPCVLawPlot.h"
#include "GrCurve.h"

#include <cmath>
#include <resources/Resources.h>
#include <resources/reviewlayout_ids.h>

namespace {

// The pairs whose values both give a finite logarithm (or, unlogged, a finite value).
void logPairs(const std::vector<double>& x, bool logX, const std::vector<double>& y, std::vector<double>& outX,
              std::vector<double>& outY)
{
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        // The logarithm of zero is infinite and that of a negative number is NaN, so one finite
        // test drops these slices as well as those without a reading. Both values go together,
        // which keeps the output columns equally long. With logX set, the pair (1000, 10) becomes
        // (3, 1), and (1000, 0) is left out.
        const double a = logX ? std::log10(x[i]) : x[i], b = std::log10(y[i]);
        if (std::isfinite(a) && std::isfinite(b)) {
            outX.push_back(a);
            outY.push_back(b);
        }
    }
}

} // namespace

void GpcDistDrawable::SetPeak(const Peak* peak, const DrawDef2D* def)
{
    DeleteAllGrobs();
    // Without a definition the plot keeps the one it had and shows no curve.
    if (def != nullptr)
        SetDrawDef(def);
    xAxisTitle = yAxisTitle = CString();
    if (peak != nullptr && def != nullptr) {
        std::vector<double> x, y;
        if (dynamic_cast<const DefGPCDistPlot*>(def) != nullptr) {
            xAxisTitle = Resources::string(IDS_AXIS_LOG_M);
            yAxisTitle = Resources::string(IDS_AXIS_WEIGHT_FRACTION);
            addCurve(peak->log10M, peak->differential, DrawDef2D::PoolPen(0), Resources::string(IDS_CURVE_DIFFERENTIAL));
            addCurve(peak->log10M, peak->cumulative, DrawDef2D::PoolPen(1), Resources::string(IDS_CURVE_CUMULATIVE));
        } else if (dynamic_cast<const DefGPCVLawPlot*>(def) != nullptr) {
            xAxisTitle = Resources::string(IDS_AXIS_LOG_M);
            yAxisTitle = Resources::string(IDS_AXIS_LOG_IV);
            logPairs(peak->molarMasses, true, peak->intrinsicViscosities, x, y);
        } else if (dynamic_cast<const DefGPCLSDataPlot*>(def) != nullptr) {
            xAxisTitle = Resources::string(IDS_AXIS_TIME);
            yAxisTitle = Resources::string(IDS_AXIS_LOG_M);
            logPairs(peak->times, false, peak->molarMasses, x, y);
        } else if (dynamic_cast<const DefGPCLSConformPlot*>(def) != nullptr) {
            xAxisTitle = Resources::string(IDS_AXIS_LOG_M);
            yAxisTitle = Resources::string(IDS_AXIS_LOG_RG);
            logPairs(peak->molarMasses, true, peak->radii, x, y);
        } else if (dynamic_cast<const DefGPCUnivCalPlot*>(def) != nullptr) {
            xAxisTitle = Resources::string(IDS_AXIS_TIME);
            yAxisTitle = Resources::string(IDS_AXIS_LOG_HYDRODYNAMIC_VOLUME);
            std::vector<double> volumes;
            // A NaN in either factor makes the product NaN, and logPairs then drops the slice.
            // Pushing it all the same keeps volumes aligned with times by index.
            for (std::size_t i = 0; i < peak->molarMasses.size() && i < peak->intrinsicViscosities.size(); ++i)
                volumes.push_back(peak->molarMasses[i] * peak->intrinsicViscosities[i]);
            logPairs(peak->times, false, volumes, x, y);
        }
        // Empty for the distribution plot, which has added its curves already, and for a peak
        // without a usable slice.
        if (!x.empty())
            addCurve(std::move(x), std::move(y), DrawDef2D::PoolPen(0), CString());
    }
    // The world can be worked out only once the curves are in; it is also reset when nothing is
    // shown.
    RecalcDefaultWorld();
    SetWorld(GetDefaultWorld());
    SetRedraw();
}

void GpcDistDrawable::addCurve(std::vector<double> x, std::vector<double> y, int pen, const CString& title)
{
    auto curve = std::make_unique<GrCurve>();
    curve->Init(std::move(x), std::move(y));
    curve->SetPen(pen);
    curve->SetTitle(title);
    AddGrob(std::move(curve));
}
