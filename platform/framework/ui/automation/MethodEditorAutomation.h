// The instrument-method editor document as other programs drive it: Kestrawn's editor, and Merivane's,
// which adds FakeModal under the same interface.
#pragma once

#include "DocumentAutomation.h"

namespace automation {

class MethodEditorAutomation : public DocumentAutomation
{
public:
    MethodEditorAutomation();

    virtual std::int32_t EditMethod(const CString& name) = 0;
    virtual void SelectSystem(const CString& system, const CString& node) = 0;
    virtual std::int32_t EditMethodById(std::int32_t id) = 0;

protected:
    explicit MethodEditorAutomation(const DispatchInterface& served) : DocumentAutomation(served) {}
};

class StandaloneEditorAutomation : public MethodEditorAutomation
{
public:
    StandaloneEditorAutomation();

    virtual void FakeModal(bool on) = 0;
};

} // namespace automation
