// What GetDeviceCaps answers for one device: sizes in device pixels, resolution and kind.
#pragma once

#include <framework/ui/drawing/GdiTypes.h>

struct DeviceMetrics
{
    int dpiX = 96;
    int dpiY = 96;
    int width = 0;         // HORZRES: the printable / drawable width in pixels
    int height = 0;        // VERTRES
    int physicalWidth = 0; // the whole sheet on printers; the drawable size elsewhere
    int physicalHeight = 0;
    int offsetX = 0; // where the drawable area starts on the sheet
    int offsetY = 0;
    int bitsPerPixel = 32;
    int technology = DT_RASDISPLAY;

    // A device of the given pixel size and resolution without margins.
    static DeviceMetrics Raster(int width, int height, int dpiX = 96, int dpiY = 96,
                                int technology = DT_RASDISPLAY);
    // GetDeviceCaps(index) for these metrics; 0 for an index that is not kept.
    int Caps(int index) const;
};
