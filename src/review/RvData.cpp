/*
 * Frees what a review entry owns, fills the entry from the database and hands its fetched vial out
 * and back. FetchSampleInfo finds a chromatogram id first and then writes what it reads into the
 * entry and into the result and injection the entry points to. m_pVial may point into
 * m_fetchedVial or at a vial owned elsewhere, so FetchSampleInfo and PutBackVial set both members.
 */
#include "RvData.h"

#include "AcquisitionState.h"
#include "CollectRelatedResults.h"

#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/VialDB.h>

namespace {
constexpr int kSampleType30 = 30;
}

RvData::RvData() : m_idA(GetNULL_IDENT()), m_idB(GetNULL_IDENT()) {}

RvData::~RvData()
{
    // A borrowed result is skipped altogether, since deleting it here as well would free it twice.
    // The related results are collected through m_pResult, so this has to happen before the
    // delete.
    if (m_pResult != nullptr && m_bResultBorrowed == 0) {
        Results related;
        CollectRelatedResults(m_pResult, related);
        for (Result* result : related)
            if (result != nullptr)
                result->ClearFetchedChrom2D(false);
        m_pResult->ClearFetchedChrom2D(false);
        delete m_pResult;
    }
    // An owned chromatogram goes last, so it is still alive while the results above are cleared
    // and deleted.
    if (m_bOwnsChrom != 0)
        delete m_pChrom;
}

bool RvData::IsDataComplete(bool cachedOnly)
{
    if (m_bDataComplete != 0 || cachedOnly)
        return m_bDataComplete != 0;
    // A stored chromatogram is complete once the server no longer appends to it.
    if (m_pChromDB != nullptr && !ModelDb::IsNull(m_pChromDB->id) &&
        !AcquisitionState::IsBeingAcquired(*m_pChromDB)) {
        // The flag latches: later calls return at the top without asking AcquisitionState again,
        // until something clears it.
        m_bDataComplete = 1;
        return true;
    }
    return false;
}

void RvData::CopyProcessingState(const RvData& from)
{
    // Result pointer and m_bResultBorrowed are not copied, so ownership stays as it was.
    m_nProcessed = from.m_nProcessed;
    m_bStale = from.m_bStale;
    m_bUnsaved = from.m_bUnsaved;
    m_nIntegrated = from.m_nIntegrated;
    m_nManualInt = from.m_nManualInt;
    m_nQuantitated = from.m_nQuantitated;
    m_bStoredResult = from.m_bStoredResult;
}

bool RvData::FetchSampleInfo(RvData* entry)
{
    if (entry == nullptr)
        return false;
    quint32 chromId = GetNULL_IDENT(), sampleSetId = GetNULL_IDENT();
    // The stored chromatogram goes before m_pChrom. Both ids are taken from the same object, here
    // or from the result below, so they belong together.
    if (const ChromDB* chrom = entry->m_pChromDB != nullptr ? entry->m_pChromDB : entry->m_pChrom) {
        chromId = chrom->id;
        sampleSetId = chrom->sampleSetId;
    }
    if (ModelDb::IsNull(chromId) && entry->m_pResult != nullptr) {
        chromId = entry->m_pResult->chromId;
        sampleSetId = entry->m_pResult->sampleSetId;
    }
    if (ModelDb::IsNull(chromId))
        return false;

    const quint32 vialId = ChromDB::GetVialId(chromId);
    // The assignment frees the vial fetched before, so m_pVial is redirected at once.
    entry->m_fetchedVial = std::make_unique<VialDB>();
    entry->m_pVial = entry->m_fetchedVial.get();
    // A null or zero vial id leaves the injection's own vial id untouched.
    if (!ModelDb::IsNull(vialId) && vialId != 0 && entry->m_pInjection != nullptr)
        entry->m_pInjection->vialId = vialId;
    entry->m_pVial->Fetch(vialId);
    entry->m_bSampleType30 = entry->m_pVial->sampleType == kSampleType30 ? 1 : 0;

    Result* result = entry->m_pResult;
    InjectionDB injection;
    if (result != nullptr)
        injection.Fetch(result->injId);
    if (entry->m_pInjection != nullptr)
        entry->m_pInjection->volume = injection.volume;
    if (result == nullptr)
        return true;
    // Registers the stored chromatogram only when the result does not hold it already.
    if (entry->m_pChromDB != nullptr && result->GetChrom2D() != entry->m_pChromDB)
        result->RegisterChrom2D(entry->m_pChromDB);
    result->vialId = vialId;
    result->injVolume = injection.volume;
    result->sampleSetId = sampleSetId;
    return true;
}

std::unique_ptr<VialDB> RvData::ReleaseFetchedVial()
{
    // m_pVial keeps pointing at the released vial, so the caller must keep it alive while the
    // entry shows it.
    return std::move(m_fetchedVial);
}

void RvData::PutBackVial(VialDB* shown, std::unique_ptr<VialDB> fetched)
{
    m_fetchedVial = std::move(fetched);
    m_pVial = shown;
}
