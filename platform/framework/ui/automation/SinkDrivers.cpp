/*
 * Calls back the objects that other programs handed over, by member name, with arguments packed to
 * fit the signatures in SinkAutomation.cpp.
 */
#include "SinkDrivers.h"

#include "DispatchValues.h"

namespace automation {

void IProgress::SetText(const CString& text)
{
    Call("SetText", {wire::Text(text)});
}

void IIDSink::SetIds(std::int32_t kind, const IdList& ids)
{
    Call("SetIds", {kind, wire::Ids(ids)});
}

void ITkCtrl::FireReviewResultStoredEvent(const std::string& result)
{
    Call("FireReviewResultStoredEvent", {wire::Bytes(result)});
}

} // namespace automation
