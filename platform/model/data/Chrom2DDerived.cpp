#include <model/data/Chrom2DDerived.h>

IMPLEMENT_DYNCREATE(Chrom2DDerived, Chrom2D)

Chrom2DDerived::~Chrom2DDerived()
{
    if (m_bOwnsSource2D)
        delete m_pSource2D;
}

void Chrom2DDerived::SetSource2D(Chrom2D* source, bool owns)
{
    if (m_bOwnsSource2D && m_pSource2D != source)
        delete m_pSource2D;
    m_pSource2D = source;
    m_bOwnsSource2D = owns && source != nullptr;
}

Chrom2D* Chrom2DDerived::ReleaseSource2D()
{
    m_bOwnsSource2D = false;
    return m_pSource2D;
}
