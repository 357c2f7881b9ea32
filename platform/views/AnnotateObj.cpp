#include "AnnotateObj.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

// A schema but no maker: archives may name the base as what they expect, never store or create it.
KW_IMPLEMENT_RUNTIMECLASS(AnnotateObj, CObject, 1, nullptr)

AnnotateObj::~AnnotateObj() = default;

void AnnotateObj::Assign(const AnnotateObj& other)
{
    *this = other;
}

void AnnotateObj::Require(bool condition)
{
    if (!condition)
        throw CArchiveException(CArchiveException::badSchema);
}

void AnnotateObj::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << uint32_t(m_logPen.lopnStyle) << int32_t(m_logPen.lopnWidth.x) << uint32_t(m_logPen.lopnColor);
        return;
    }
    uint32_t style = 0, colour = 0;
    int32_t width = 0;
    ar >> style >> width >> colour;
    Require(style <= PS_NULL && width >= 0 && width <= 1000);
    m_logPen.lopnStyle = style;
    m_logPen.lopnWidth = {width, 0};
    m_logPen.lopnColor = colour;
}
