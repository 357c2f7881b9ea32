// Drives another Kestrawn: its run-samples document ("Kestrawn:" + system) or the object its class
// factory makes. IDrummelin is the same driver under the older name.
#pragma once

#include "DispatchDriver.h"

namespace automation {

class IKestrawn : public DispatchDriver
{
public:
    IKestrawn() : DispatchDriver(interfaces::RunSamples) {}
    void SelectSystem(const CString& node, const CString& system);
    void SetVisible(bool visible);
    bool GetVisible();
    bool IsReady();
    std::int32_t GetIds(IdList& ids, std::int32_t kind);
    // The immediate ReviewData (dispid 1006).
    void ReviewData(std::int16_t kind, const IdList& ids);
    std::int32_t WantProgress(const ObjectRef& progress);
};

using IDrummelin = IKestrawn;

// Drives the review document of a Kestrawn reached as "Review".
class IReview : public DispatchDriver
{
public:
    IReview() : DispatchDriver(interfaces::Review) {}
    void SetVisible(bool visible);
    // The immediate ReviewData (dispid 1006), not the deferred one that binding by name reaches.
    void ReviewData(std::int16_t kind, const IdList& ids);
    // The deferred ReviewData (dispid 2): the review loads the ids after the call has returned.
    void ReviewDataDeferred(std::int16_t kind, const IdList& ids);
    std::int32_t SetNotification(const ObjectRef& sink);
    std::int32_t ClearNotification();
};

} // namespace automation
