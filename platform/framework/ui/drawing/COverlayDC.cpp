#include <framework/ui/drawing/COverlaySurface.h>
#include <framework/ui/drawing/DCImpl.h>

COverlayDC::COverlayDC(COverlaySurface* surface)
{
    if (!surface)
        return;
    Impl& im = impl();
    im.overlay = surface;
    // No device: the masks are made when something is drawn, not when the DC is.
    const CSize size = surface->GetSize();
    im.metrics = DeviceMetrics::Raster(size.cx, size.cy, surface->GetDpi(), surface->GetDpi());
    im.metricsOverridden = true;
}
