// A row of the review's channel tables: the sample set, vial, injection and chromatogram of one loaded
// chromatogram. The row owns its sample set, vial and injection (unless it is a row made over another
// row's parts, such as a result row), and its chromatogram only when told so; the review clears a row's
// chromatogram before deleting a row whose chromatogram it keeps.
#pragma once

#include <base/data/FieldDefs.h>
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

    // The row shows the sample set it is given (and takes over) and the vial and injection data read
    // again for its entry: the row's own parts take their values.
    void ReplaceParts(SampleSetDB* sampleSet, const VialDB* vial, const InjectionDB* injection);

    SampleSetDB* m_pSampleSet;
    VialDB* m_pVial;
    InjectionDB* m_pInjection;
    ChromDB* m_pChrom;
    bool m_bOwnsChrom;
    int m_bResultBorrowed = 0;
    // The check box of the row (field 26409), which lives in the row itself.
    int m_bRowFlag = 0;

    // The fields of a chromatogram row, each naming the part that supplies it: vial, injection,
    // chromatogram and sample set; the check-box field 26409 only outside the edition. Built on the first
    // call and shared.
    static const FieldDefs& BuildFieldDefs();
    // The fields of this row's kind, for a table that holds rows of several kinds.
    virtual const FieldDefs& VGetFieldDefs() const { return BuildFieldDefs(); }

protected:
    bool m_bOwnsParts = true;
};
