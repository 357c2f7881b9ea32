// How the three-dimensional plot of PDA or MS data looks, as the review keeps it per user. A 3D plot is a
// contour plot seen from the side: it shares the contour's look and levels (and takes them from the
// contour's definition), adds the intensity range it shows and, for MS data, whether the scans are
// profiles drawn as a continuous surface or centroids drawn as sticks.
#pragma once

#include <views/DefContour.h>

class Def3D : public DefContour
{
public:
    static constexpr int kDef3DVersion = 2;

    bool profile = false; // MS data: a surface (profile scans) rather than sticks
    double zMin = kAutomatic;
    double zMax = kAutomatic;

    std::unique_ptr<DrawDef2D> Clone() const override { return std::make_unique<Def3D>(*this); }

    // Version 1 held the common look only; version 2 adds the contour's settings and the 3D ones.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << int32_t(kDef3DVersion);
            DrawDef2D::Serialize(ar);
            DefContour::serializeOwn(ar, DefContour::kKindVersion);
            ar << int32_t(profile ? 1 : 0) << zMin << zMax;
            return;
        }
        int32_t version = 0;
        ar >> version;
        if (version < 1 || version > kDef3DVersion)
            AfxThrowArchiveException(CArchiveException::badSchema);
        DrawDef2D::Serialize(ar);
        if (version < 2)
            return;
        DefContour::serializeOwn(ar, DefContour::kKindVersion);
        int32_t flag = 0;
        ar >> flag >> zMin >> zMax;
        profile = flag != 0;
    }
};
