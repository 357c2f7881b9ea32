// What every automatable document answers: its visibility (dispid 1) and the document base's members
// (dispids 1000-1003): the log-on hand-over, its confirmation, the lock, and the frame handle.
#pragma once

#include "AutomationObject.h"

#include <cstdint>

namespace automation {

class DocumentAutomation : public AutomationObject
{
public:
    virtual bool GetVisible() = 0;
    virtual void SetVisible(bool visible) = 0;

    virtual bool Initialize(const CString& first, const CString& project, const CString& third,
                            const CString& fourth) = 0;
    virtual bool Confirm(const CString& first, const CString& second) = 0;
    virtual bool Lock(bool lock) = 0;
    virtual std::int32_t GetFrameHandle() = 0;

protected:
    explicit DocumentAutomation(const DispatchInterface& served) : AutomationObject(served) {}
};

} // namespace automation
