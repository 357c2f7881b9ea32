#include "FullChrom.h"

#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

FullChrom::FullChrom(SampleSetDB* sampleSet, VialDB* vial, InjectionDB* injection, ChromDB* chrom,
                     bool ownsChrom)
    : m_pSampleSet(sampleSet != nullptr ? sampleSet : new SampleSetDB), m_pVial(vial),
      m_pInjection(injection), m_pChrom(chrom), m_bOwnsChrom(ownsChrom)
{
}

FullChrom::~FullChrom()
{
    delete m_pSampleSet;
    delete m_pVial;
    delete m_pInjection;
    if (m_bOwnsChrom)
        delete m_pChrom;
}
