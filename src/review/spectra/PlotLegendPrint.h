// The legend lines a spectral plot prints at the top of its page, in the plot's legend font.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>
#include <vector>

class CDC;
class DrawDef2D;

// Writes the lines from the page's top down and answers the part of the page left for the plot.
CRect PrintLegendLines(CDC* dc, CRect page, const DrawDef2D* def, const std::vector<CString>& lines);
