// A row of the review's channel tables: the sample set, vial, injection and chromatogram of one loaded
// chromatogram. The row owns its sample set, vial and injection, and its chromatogram only when told so;
// the review clears a row's chromatogram before deleting a row whose chromatogram it keeps.
#pragma once

#include <framework/core/CObject.h>

class ChromDB;
class InjectionDB;
class SampleSetDB;
class VialDB;

class FullChrom : public CObject
{
public:
    // A null sample set makes an empty one of the row's own.
    FullChrom(SampleSetDB* sampleSet, VialDB* vial, InjectionDB* injection, ChromDB* chrom, bool ownsChrom);
    ~FullChrom() override;
    FullChrom(const FullChrom&) = delete;
    FullChrom& operator=(const FullChrom&) = delete;

    SampleSetDB* m_pSampleSet;
    VialDB* m_pVial;
    InjectionDB* m_pInjection;
    ChromDB* m_pChrom;
    bool m_bOwnsChrom;
    int m_bResultBorrowed = 0;
};
