// The 3D graphic of MS centroid data: every ion a stick up from the ground at its time and mass, coloured
// by its contour level, drawn from the highest mass to the lowest so that the front sticks stay in view.
#pragma once

#include "Grob3D.h"

class MSStick3D : public Grob3D
{
public:
    void Draw(CDC* dc, const Projection3D& projection, const Def3D* def) override;
};
