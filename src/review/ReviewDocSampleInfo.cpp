// An entry's sample information kept current: a stored result whose sample set ran another sample-set
// method since is read again before it is integrated, and the entry's 2D row then shows what was read.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <model/data/InjectionDB.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>

bool ReviewDoc::SampleSetMethodChanged(const RvData& entry) const
{
    if (entry.m_pResult == nullptr || ModelDb::IsNull(entry.m_pResult->id))
        return false;
    int row = -1;
    if (!m_rows2D.FindChrom(entry.m_pChromDB, &row))
        return false;
    const SampleSetDB* shown = m_rows2D[row]->m_pSampleSet;
    if (shown == nullptr || ModelDb::IsNull(shown->id))
        return false;
    return shown->methodId != SampleSetDB::GetSampleSetMethodId(shown->id);
}

void ReviewDoc::RefreshEntryRow(RvData* entry)
{
    int row = -1;
    if (entry == nullptr || !m_rows2D.FindChrom(entry->m_pChromDB, &row))
        return;
    FullChrom& shown = *m_rows2D[row];
    quint32 setId = shown.m_pSampleSet != nullptr ? shown.m_pSampleSet->id : GetNULL_IDENT();
    // One loaded set names the sample set every row of it shows.
    if (m_eLoadedClass == kLoadedSampleSets && m_loadedIds.size() == 1)
        setId = m_loadedIds.front();
    else if (m_eLoadedClass == kLoadedResultSets && m_loadedIds.size() == 1)
        setId = ResultSet::GetSampleSetId(m_loadedIds.front());
    auto sampleSet = std::make_unique<SampleSetDB>();
    if (!ModelDb::IsNull(setId))
        sampleSet->Fetch(setId);
    shown.ReplaceParts(sampleSet.release(), entry->m_pVial, entry->m_pInjection);
    UpdateAllViews(nullptr, reviewhint::kRows2D, static_cast<RvData*>(nullptr));
}
