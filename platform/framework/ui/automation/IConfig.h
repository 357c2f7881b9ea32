// Drives the configuration manager (Druscan).
#pragma once

#include "DispatchDriver.h"

namespace automation {

// Construction ties the driver to interfaces::Config; the methods name members by string, so a
// renamed member shows up only at run time.
class IConfig : public DispatchDriver
{
public:
    IConfig() : DispatchDriver(interfaces::Config) {}
    std::int32_t AreYouReady();
    void SetView(std::int32_t view);
    void SetVisible(bool visible);
    void EditProjectInfo(const CString& project);
    void EditCustomField(const CString& project, const CString& field);
    void KestrawnSetInvokerFlag();
};

} // namespace automation
