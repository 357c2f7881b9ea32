// The 3D graphic of MS profile data: the trace of each mass drawn as a coloured ridge from the back to the
// front, the colour that of the ridge's highest contour level, so that the data read as one surface.
#pragma once

#include "Wireframe.h"

class MSChrom3D : public Wireframe
{
public:
    MSChrom3D() : Wireframe(true) {}
};
