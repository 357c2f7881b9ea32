/*
 * Swaps freshly read sample information into an entry and can swap the former state back.
 * RefreshIfStale saves the vial, injection and result values before fetching; PutBack restores
 * them, and m_refetched tells whether there is anything to restore.
 */
#include "WizardSampleInfo.h"

#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/VialDB.h>
#include <processing/ProcMethodSet.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

WizardSampleInfo::WizardSampleInfo() = default;
WizardSampleInfo::~WizardSampleInfo() = default;

bool WizardSampleInfo::IsStale(const RvData& entry, const ReviewDoc& doc)
{
    const InjectionDB* injection = entry.m_pInjection;
    if (injection == nullptr)
        return false;
    if (entry.m_pVial != nullptr && entry.m_pVial->id != injection->vialId)
        return true;
    if (entry.m_pResult != nullptr && entry.m_pResult->sampleSetId != injection->sampleSetId)
        return true;
    return doc.SampleSetMethodChanged(entry);
}

void WizardSampleInfo::RefreshIfStale(RvData& entry, const ReviewDoc& doc)
{
    if (m_refetched || !IsStale(entry, doc))
        return;
    // The injection is known to exist here, because IsStale returns false without one.
    m_shownVial = entry.m_pVial;
    m_ownedVial = entry.ReleaseFetchedVial();
    m_injectionVolume = entry.m_pInjection->volume;
    m_injectionVialId = entry.m_pInjection->vialId;
    m_sampleType30 = entry.m_bSampleType30;
    if (const Result* result = entry.m_pResult) {
        m_resultVialId = result->vialId;
        m_resultInjVolume = result->injVolume;
        m_resultSampleSetId = result->sampleSetId;
    }
    // After a failed read the vial goes back at once, and m_refetched stays false, so a later
    // PutBack does nothing.
    m_refetched = RvData::FetchSampleInfo(&entry);
    if (!m_refetched)
        entry.PutBackVial(m_shownVial, std::move(m_ownedVial));
}

void WizardSampleInfo::PutBack(RvData& entry)
{
    if (!m_refetched)
        return;
    m_refetched = false;
    entry.PutBackVial(m_shownVial, std::move(m_ownedVial));
    entry.m_pInjection->volume = m_injectionVolume;
    entry.m_pInjection->vialId = m_injectionVialId;
    entry.m_bSampleType30 = m_sampleType30;
    if (Result* result = entry.m_pResult) {
        // The vial is already back, so it is the one passed here. The kept result values are
        // written afterwards, so they stand whatever this call assigns.
        ProcMethodSet::AssignSampleInfo(entry.m_pChromDB, result, entry.m_pVial);
        result->vialId = m_resultVialId;
        result->injVolume = m_resultInjVolume;
        result->sampleSetId = m_resultSampleSetId;
    }
}
