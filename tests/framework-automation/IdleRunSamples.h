// A run-samples object that answers every member as a willing, idle Kestrawn would: ready, with nothing
// selected. Tests override the members they look at.
#pragma once

#include <framework/ui/automation/RunSamplesAutomation.h>

namespace kwtest {

class IdleRunSamples : public automation::RunSamplesAutomation
{
public:
    bool GetVisible() override { return false; }
    void SetVisible(bool) override {}
    std::int32_t WantProgress(const automation::ObjectRef&) override { return 0; }
    void SelectSystem(const CString&, const CString&) override {}
    std::int32_t GetIds(automation::IdList& ids, std::int32_t) override { return ids.clear(), 0; }
    void ReviewData(std::int16_t, const automation::IdList&) override {}
    void PreviewReport(std::int16_t, const automation::IdList&, const CString&) override {}
    void SetView(std::int32_t) override {}
    bool IsReady() override { return true; }
    void LoadValidationTest(const CString&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t) override
    {
    }
    bool Initialize(const CString&, const CString&, const CString&, const CString&) override { return true; }
    bool Confirm(const CString&, const CString&) override { return true; }
    bool Lock(bool) override { return true; }
    std::int32_t GetFrameHandle() override { return 0; }
};

} // namespace kwtest
