// The run-samples document as other programs drive it (registered as "Kestrawn:" + system).
#pragma once

#include "DocumentAutomation.h"

namespace automation {

class RunSamplesAutomation : public DocumentAutomation
{
public:
    RunSamplesAutomation();

    // Keeps the caller's progress object; answers the main window's handle.
    virtual std::int32_t WantProgress(const ObjectRef& progress) = 0;
    virtual void SelectSystem(const CString& node, const CString& system) = 0;
    // Answers the result; `ids` receives the selected ids.
    virtual std::int32_t GetIds(IdList& ids, std::int32_t kind) = 0;
    virtual void ReviewData(std::int16_t kind, const IdList& ids) = 0;
    virtual void PreviewReport(std::int16_t kind, const IdList& ids, const CString& method) = 0;
    virtual void SetView(std::int32_t view) = 0;
    virtual bool IsReady() = 0;
    virtual void LoadValidationTest(const CString& method, std::int32_t sampleSetId, std::int32_t id1,
                                    std::int32_t id2, std::int32_t id3, std::int32_t test) = 0;
};

} // namespace automation
