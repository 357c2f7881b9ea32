#include "CChromView2.h"

#include <review/ReviewDoc.h>
#include <review/RvData.h>

IMPLEMENT_DYNCREATE(CChromView2, CChromView)

CChromView2::CChromView2() = default;
CChromView2::~CChromView2() = default;

GrChrom* CChromView2::graphicOf(const RvData& entry) const
{
    return entry.m_pGraphic2;
}

DrawDef2D* CChromView2::reviewDrawDef() const
{
    auto* doc = dynamic_cast<ReviewDoc*>(GetDocument());
    return doc != nullptr ? doc->m_pChromDef2.get() : nullptr;
}
