// One review entry: a chromatogram shown in the review with its result, the two graphics that draw it,
// its database records and its processing state. The entry owns its result unless it borrows it (from
// its family's main entry or a saved state), owns its chromatogram object only when told so, and owns a
// vial it fetched itself; graphics, the stored chromatogram, a row's vial and the injection belong to the
// views and the table rows.
#pragma once

#include <framework/core/CObject.h>
#include <memory>
#include <model/data/ModelDb.h>

class Chan2DDerived;
class ChromDB;
class CWnd;
class GrChrom;
class InjectionDB;
class Result;
class VialDB;

class RvData : public CObject
{
public:
    RvData();
    ~RvData() override;
    RvData(const RvData&) = delete;
    RvData& operator=(const RvData&) = delete;

    // Whether acquisition of the chromatogram has finished: the flag as it stands when it is set or
    // `cachedOnly`; otherwise a stored chromatogram that is no longer being acquired sets it.
    bool IsDataComplete(bool cachedOnly);
    // Any of the three work numbers set.
    bool HasChanges() const { return m_nIntegrated != 0 || m_nManualInt != 0 || m_nQuantitated != 0; }
    // Reads the vial and injection data of the entry from the database; false when no chromatogram id can
    // be found. The entry owns the vial it fetches, freeing the one it fetched before.
    static bool FetchSampleInfo(RvData* entry);
    // The vial fetched for the entry, handed over so that a refetch leaves it alive, and put back with the
    // vial the entry showed (the one fetched since is freed).
    std::unique_ptr<VialDB> ReleaseFetchedVial();
    void PutBackVial(VialDB* shown, std::unique_ptr<VialDB> fetched);
    // The seven processing-state members taken from another entry.
    void CopyProcessingState(const RvData& from);

    ChromDB* m_pChrom = nullptr; // owned only with m_bOwnsChrom
    Chan2DDerived* m_pDerivedChan = nullptr;
    Result* m_pResult = nullptr; // owned unless m_bResultBorrowed
    GrChrom* m_pGraphic = nullptr;
    GrChrom* m_pGraphic2 = nullptr;
    CWnd* m_pWindow = nullptr; // the entry's chromatogram marker, held in the document's marker list
    ChromDB* m_pChromDB = nullptr;
    VialDB* m_pVial = nullptr;
    InjectionDB* m_pInjection = nullptr;
    int m_nSelPeak = -1;
    int m_nSel2 = -1;
    int m_nSel3 = -1;
    int m_nSel4 = -1;
    int m_nSel5 = -1;
    int m_bOwnsChrom = 0;
    // Processing state: processed, stale, unsaved, the three work numbers and the stored-result mark.
    int m_nProcessed = 0;
    unsigned char m_bStale = 0;
    unsigned char m_bUnsaved = 0;
    int m_nIntegrated = 0;
    int m_nManualInt = 0;
    int m_nQuantitated = 0;
    int m_bResultBorrowed = 0;
    unsigned char m_bSubResult = 0;
    unsigned char m_bSampleType30 = 0;
    quint32 m_idA;
    quint32 m_idB;
    unsigned char m_bStoredResult = 0;
    unsigned char m_bDataComplete = 1;
    int m_nWasAcquiring = -1;
    int m_nCarried = 0;

private:
    std::unique_ptr<VialDB> m_fetchedVial;
};
