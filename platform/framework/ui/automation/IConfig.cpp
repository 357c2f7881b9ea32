/*
 * Forwards each call to the configuration manager by member name; AreYouReady alone reads an
 * answer.
 */
#include "IConfig.h"

#include "DispatchValues.h"

namespace automation {

std::int32_t IConfig::AreYouReady()
{
    // The 0 is the fallback, so a returned 0 can also mean that no answer came.
    return CallValue("AreYouReady", {}, 0).toInt();
}

void IConfig::SetView(std::int32_t view)
{
    Call("SetView", {view});
}

void IConfig::SetVisible(bool visible)
{
    Call("SetVisible", {visible});
}

void IConfig::EditProjectInfo(const CString& project)
{
    Call("EditProjectInfo", {wire::Text(project)});
}

void IConfig::EditCustomField(const CString& project, const CString& field)
{
    Call("EditCustomField", {wire::Text(project), wire::Text(field)});
}

void IConfig::KestrawnSetInvokerFlag()
{
    Call("KestrawnSetInvokerFlag");
}

} // namespace automation
