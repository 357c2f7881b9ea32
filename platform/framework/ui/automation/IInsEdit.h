// Drives an instrument-method editor: Merivane reached as "InstrumentEditor".
#pragma once

#include "DispatchDriver.h"

namespace automation {

class IInsEdit : public DispatchDriver
{
public:
    IInsEdit() : DispatchDriver(interfaces::StandaloneEditor) {}
    void SetVisible(bool visible);
    // The editor's member takes the system first, then the node.
    void SelectSystem(const CString& system, const CString& node);
    std::int32_t EditMethod(const CString& name);
    std::int32_t EditMethodById(std::int32_t id);
    void FakeModal(bool on);
    // The editor works as `user` in `project`; false when it is not logged on so (or did not answer).
    bool Initialize(const CString& user, const CString& project, const CString& node, const CString& system);
};

} // namespace automation
