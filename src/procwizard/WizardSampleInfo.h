// The sample information of the entry the wizard works on. When it no longer matches the entry's
// injection (the vial or sample set changed since it was read, or the sample set was given another
// method), it is read again for the wizard, and a cancelled wizard puts back what the entry had, so the
// review shows what it showed before.
#pragma once

#include <QtGlobal>
#include <memory>

class ReviewDoc;
class RvData;
class VialDB;

class WizardSampleInfo
{
public:
    WizardSampleInfo();
    ~WizardSampleInfo();
    WizardSampleInfo(const WizardSampleInfo&) = delete;
    WizardSampleInfo& operator=(const WizardSampleInfo&) = delete;

    // The entry's vial differs from its injection's, its result from the injection's sample set, or the
    // sample set its row in the review shows ran another method since.
    static bool IsStale(const RvData& entry, const ReviewDoc& doc);
    // Reads the entry's sample information again when it is stale, keeping what it had.
    void RefreshIfStale(RvData& entry, const ReviewDoc& doc);
    bool Refetched() const { return m_refetched; }
    // Puts back what RefreshIfStale kept (nothing when it read nothing).
    void PutBack(RvData& entry);

private:
    bool m_refetched = false;
    VialDB* m_shownVial = nullptr;
    std::unique_ptr<VialDB> m_ownedVial;
    double m_injectionVolume = 0.0;
    quint32 m_injectionVialId = 0;
    unsigned char m_sampleType30 = 0;
    quint32 m_resultVialId = 0;
    double m_resultInjVolume = 0.0;
    quint32 m_resultSampleSetId = 0;
};
