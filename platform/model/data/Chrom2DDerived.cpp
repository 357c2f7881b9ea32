/*
 * Computes a 2D channel from a 3D source and manages the 2D channel it may have replaced.
 * ReCompute needs SetChromL3D first and copies the source's identity and time axis only once the
 * trace has succeeded.
 */
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3D.h>
#include <model/data/ModelStatus.h>

IMPLEMENT_DYNCREATE(Chrom2DDerived, Chrom2D)

Chrom2DDerived::~Chrom2DDerived()
{
    if (m_bOwnsSource2D)
        delete m_pSource2D;
}

void Chrom2DDerived::SetSource2D(Chrom2D* source, bool owns)
{
    // Setting the same pointer again must not delete it; only the ownership changes.
    if (m_bOwnsSource2D && m_pSource2D != source)
        delete m_pSource2D;
    m_pSource2D = source;
    m_bOwnsSource2D = owns && source != nullptr;
}

Chrom2D* Chrom2DDerived::ReleaseSource2D()
{
    // The pointer stays readable here, but the caller now has to delete it.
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
    const Chrom3D* source = m_pChromL3D;
    if (const int s = ComputeTrace(*source, definition, values); s != 0)
        return s;
    id = source->id;
    injId = source->injId;
    sampleSetId = source->sampleSetId;
    instMethId = source->instMethId;
    channel = definition.name;
    units = source->units;
    unitScale = source->unitScale;
    startTime = source->startTime;
    sampleInterval = source->sampleInterval;
    timeOffset = source->timeOffset;
    temporary = source->temporary;
    acquired = source->acquired;
    pointCount = qint64(values.size());
    return 0;
}
