#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ModelStatus.h>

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

int Chrom2DDerived::ReCompute(const Chan2DDerived* with)
{
    if (with != nullptr)
        definition = *with;
    values.clear();
    pointCount = 0;
    if (m_pChromL3D == nullptr)
        return MODEL_NOT_FOUND;
    const auto* pda = dynamic_cast<const Chrom3DPDA*>(m_pChromL3D);
    if (pda == nullptr)
        return MODEL_WRONG_KIND;
    if (int s = pda->Extract(definition, values))
        return s;
    id = pda->id;
    injId = pda->injId;
    sampleSetId = pda->sampleSetId;
    instMethId = pda->instMethId;
    channel = definition.name;
    units = pda->units;
    startTime = pda->startTime;
    sampleInterval = pda->sampleInterval;
    timeOffset = pda->timeOffset;
    temporary = pda->temporary;
    acquired = pda->acquired;
    pointCount = qint64(values.size());
    return 0;
}
