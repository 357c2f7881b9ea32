// The instrument-method editor document as other programs drive it: Kestrawn's editor, and Merivane's,
// which adds FakeModal under the same interface.
#pragma once

#include "DocumentAutomation.h"

namespace automation {

class MethodEditorAutomation : public DocumentAutomation
{
public:
    virtual bool GetVisible() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual std::int32_t EditMethod(const CString& name) = 0;
    virtual void SelectSystem(const CString& system, const CString& node) = 0;
    virtual std::int32_t EditMethodById(std::int32_t id) = 0;

protected:
    std::unique_ptr<DispatchAdaptor> MakeAdaptor() override;
};

class StandaloneEditorAutomation : public MethodEditorAutomation
{
public:
    virtual void FakeModal(bool on) = 0;

protected:
    std::unique_ptr<DispatchAdaptor> MakeAdaptor() override;
};

} // namespace automation
