// The chromatograms one processing run works on: those the caller lends (the review's rows and entries
// keep them) and those the run fetched itself, which the cache deletes with itself unless taken out.
#pragma once

#include <framework/core/CString.h>
#include <memory>
#include <model/data/ChromDB.h>
#include <vector>

class Chrom3DPDA;

class ChromCache
{
public:
    ChromCache() = default;
    ~ChromCache();
    ChromCache(const ChromCache&) = delete;
    ChromCache& operator=(const ChromCache&) = delete;

    // A chromatogram the caller keeps; once only.
    void Add(ChromDB* chrom);
    // A chromatogram the cache keeps and deletes with itself.
    void Adopt(std::unique_ptr<ChromDB> chrom);
    // The chromatogram of that id, the first added; null when the cache has none.
    ChromDB* Find(quint32 chromId) const;
    bool Holds(const ChromDB* chrom) const;
    // Out of the cache: one it kept is handed over, one lent is merely forgotten (null then).
    std::unique_ptr<ChromDB> Take(ChromDB* chrom);
    // Out of the cache, deleted when the cache kept it.
    void DeleteChrom(ChromDB* chrom);
    const std::vector<ChromDB*>& Chroms() const { return m_chroms; }

    // Subtracts the blank the method set's blank-subtraction text names from the PDA data: the text is
    // the sample name of the blank's vial, an injection of the same sample set, whose PDA data of the
    // same channel are the blank. An empty text takes a blank subtracted before away again. A named
    // blank that is not there (MODEL_NOT_FOUND) or does not fit the data leaves them as they are.
    int DoPdaBlankSubtraction(Chrom3DPDA* chrom, const CString& blankText);

private:
    std::vector<ChromDB*> m_chroms;
    std::vector<std::unique_ptr<ChromDB>> m_kept;
};
