// A kind of plot definition: the common look of DrawDef2D under a record version of the kind's own. The
// kind's version is written before the common part, so that a plot can add its own settings later
// behind a version bump, and a record of a newer version is refused rather than misread.
#pragma once

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <views/DrawDef2D.h>

template <class Kind, int Version> class VersionedDrawDef : public DrawDef2D
{
public:
    static constexpr int kKindVersion = Version;

    std::unique_ptr<DrawDef2D> Clone() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << int32_t(Version);
            DrawDef2D::Serialize(ar);
            serializeOwn(ar, Version);
            return;
        }
        int32_t version = 0;
        ar >> version;
        if (version < 1 || version > Version)
            AfxThrowArchiveException(CArchiveException::badSchema);
        DrawDef2D::Serialize(ar);
        serializeOwn(ar, version);
    }

protected:
    // The kind's own settings, after the common part. Loading gives the record's version: a record of
    // an older version lacks what later versions added, which then keeps its default.
    virtual void serializeOwn(CArchive&, int /*version*/) {}
};
