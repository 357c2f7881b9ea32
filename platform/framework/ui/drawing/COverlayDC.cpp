#include <framework/ui/drawing/COverlaySurface.h>
#include <framework/ui/drawing/DCImpl.h>

COverlayDC::COverlayDC(COverlaySurface* surface)
{
    if (!surface)
        return;
    Impl& im = impl();
    im.overlay = surface;
    // Text is measured against the mask, which has the window's resolution.
    im.device = &surface->XorMask();
    const CSize size = surface->GetSize();
    im.metrics = DeviceMetrics::Raster(size.cx, size.cy, surface->GetDpi(), surface->GetDpi());
    im.metricsOverridden = true;
}
