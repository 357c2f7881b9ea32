// The run-samples document as other programs drive it, registered as "Kestrawn:" + the system's name.
// Members that belong to other documents (the project's selected ids, the review's data and report)
// are answered by the open document that serves them.
#pragma once

#include <framework/ui/automation/RunSamplesAutomation.h>

class CDrummelinDoc;

class DrummelinAutomation : public automation::RunSamplesAutomation
{
public:
    explicit DrummelinAutomation(CDrummelinDoc& document) : m_doc(document) {}

    // The progress object a caller handed over with WantProgress, until start-up ends.
    const automation::ObjectRef& Progress() const { return m_progress; }
    void ReleaseProgress() { m_progress = {}; }

    bool Initialize(const CString& user, const CString& project, const CString& node,
                    const CString& system) override;
    bool Confirm(const CString& user, const CString& project) override;
    bool Lock(bool lock) override;
    std::int32_t GetFrameHandle() override;

    bool GetVisible() override;
    void SetVisible(bool visible) override;
    std::int32_t WantProgress(const automation::ObjectRef& progress) override;
    void SelectSystem(const CString& node, const CString& system) override;
    std::int32_t GetIds(automation::IdList& ids, std::int32_t kind) override;
    // The review members need a review that other programs can drive; without one they fail and say
    // why (IDS_REVIEW_NOT_DRIVEN), and the run-samples command that starts such a review is disabled.
    static bool ReviewIsDriven();
    void ReviewData(std::int16_t kind, const automation::IdList& ids) override;
    void PreviewReport(std::int16_t kind, const automation::IdList& ids, const CString& method) override;
    void SetView(std::int32_t view) override;
    bool IsReady() override;
    void LoadValidationTest(const CString& method, std::int32_t sampleSetId, std::int32_t id1,
                            std::int32_t id2, std::int32_t id3, std::int32_t test) override;

private:
    CDrummelinDoc& m_doc;
    automation::ObjectRef m_progress;
};
