/*
 * Keeps the list of chromatograms of a run and subtracts PDA blanks. m_chroms lists lent and kept
 * chromatograms alike, and m_kept owns the kept ones, so a kept one stands in both and must leave
 * both together, which Take does. Blank subtraction does not use these lists: it fetches the blank
 * from the database and hands it to the chromatogram.
 */
#include <algorithm>
#include <model/data/Chrom3DPDA.h>
#include <model/data/InjectionDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <processing/ChromCache.h>

ChromCache::~ChromCache() = default;

void ChromCache::Add(ChromDB* chrom)
{
    if (chrom != nullptr && !Holds(chrom))
        m_chroms.push_back(chrom);
}

void ChromCache::Adopt(std::unique_ptr<ChromDB> chrom)
{
    if (chrom == nullptr || Holds(chrom.get()))
        return;
    // Listed before the move, which leaves chrom null.
    m_chroms.push_back(chrom.get());
    m_kept.push_back(std::move(chrom));
}

ChromDB* ChromCache::Find(quint32 chromId) const
{
    const auto it = std::find_if(m_chroms.begin(), m_chroms.end(),
                                 [chromId](const ChromDB* chrom) { return chrom->id == chromId; });
    return it != m_chroms.end() ? *it : nullptr;
}

bool ChromCache::Holds(const ChromDB* chrom) const
{
    return std::find(m_chroms.begin(), m_chroms.end(), chrom) != m_chroms.end();
}

std::unique_ptr<ChromDB> ChromCache::Take(ChromDB* chrom)
{
    // The pointer is only compared, never dereferenced, so one that the cache does not hold simply
    // gives null.
    std::erase(m_chroms, chrom);
    const auto kept =
        std::find_if(m_kept.begin(), m_kept.end(),
                     [chrom](const std::unique_ptr<ChromDB>& held) { return held.get() == chrom; });
    if (kept == m_kept.end())
        return nullptr;
    std::unique_ptr<ChromDB> out = std::move(*kept);
    m_kept.erase(kept);
    return out;
}

void ChromCache::DeleteChrom(ChromDB* chrom)
{
    // The returned owner is dropped at once, which deletes a kept chromatogram; a lent one stays
    // alive with its caller.
    Take(chrom);
}

namespace {

// The PDA data of the blank: the injection of the sample set whose vial bears the name, on the channel.
int fetchPdaBlank(const Chrom3DPDA& chrom, const CString& blankName, std::unique_ptr<ChromDB>& out)
{
    Ids injections;
    if (ModelDb::IsNull(chrom.sampleSetId))
        return MODEL_NOT_FOUND;
    if (int s = SampleSetDB::GetInjIds(chrom.sampleSetId, injections))
        return s;
    for (quint32 injection : injections) {
        // The chromatogram's own injection cannot be its blank, even when its vial bears the name.
        if (injection == chrom.injId)
            continue;
        VialDB vial;
        if (vial.Fetch(InjectionDB::GetVialId(injection)) != 0 || vial.sampleName != blankName)
            continue;
        Ids chroms;
        if (int s = ChromDB::GetInjectionOfChroms(injection, chroms))
            return s;
        for (quint32 id : chroms) {
            ChromDB row;
            // The type is told from the id first, so rows of other kinds are not read. An
            // injection without a fitting row does not end the search; the next one is tried.
            if (ChromDB::TypeFromId(id) != ChromDB::kPDA || row.Fetch(id) != 0 ||
                row.channel != chrom.channel)
                continue;
            // The blank subtracted already is not read again.
            if (chrom.HasBlank() && chrom.BlankId() == id)
                return 0;
            int s = 0;
            out = ChromDB::FetchPoly(id, &s);
            return s;
        }
    }
    return MODEL_NOT_FOUND;
}

} // namespace

int ChromCache::DoPdaBlankSubtraction(Chrom3DPDA* chrom, const CString& blankText)
{
    if (chrom == nullptr)
        return MODEL_NOT_FOUND;
    CString name = blankText;
    name.Trim();
    // An empty name registers null, which takes away an earlier blank.
    if (name.IsEmpty())
        return chrom->RegisterBlankSubtractChrom3DPDA(nullptr);
    std::unique_ptr<ChromDB> blank;
    if (int s = fetchPdaBlank(*chrom, name, blank))
        return s;
    // Success without a blank is how fetchPdaBlank says that this very blank is already in place.
    if (blank == nullptr)
        return 0; // subtracted already
    const auto* pda = dynamic_cast<const Chrom3DPDA*>(blank.get());
    return pda != nullptr ? chrom->RegisterBlankSubtractChrom3DPDA(pda) : MODEL_WRONG_KIND;
}
