// The project document as other programs drive it (data selection for a caller's sink).
#pragma once

#include "DocumentAutomation.h"

namespace automation {

class ProjectAutomation : public DocumentAutomation
{
public:
    ProjectAutomation();

    virtual CString GetSelModeButtonLabel() = 0;
    virtual void SetSelModeButtonLabel(const CString& label) = 0;
    virtual bool GetDataSelMode() = 0;
    virtual void SetDataSelMode(bool on) = 0;
    virtual std::int32_t SetView(std::int32_t view) = 0;
    virtual void SetSinkInterface(const ObjectRef& sink) = 0;
    virtual void SetAction(std::int32_t action) = 0;
    virtual void AbandonSinkInterface() = 0;
    virtual std::int32_t GetIds(IdList& ids, std::int32_t kind) = 0;
    virtual std::int32_t SetProjects(const CString& projects) = 0;
};

} // namespace automation
