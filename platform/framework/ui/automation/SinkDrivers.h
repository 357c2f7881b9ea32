// Drivers that call back the objects callers hand over: progress objects, id sinks and the review's
// result-stored sink.
#pragma once

#include "DispatchDriver.h"

#include <string>

namespace automation {

class IProgress : public DispatchDriver
{
public:
    IProgress() : DispatchDriver(interfaces::Progress) {}
    void SetText(const CString& text);
};

class IIDSink : public DispatchDriver
{
public:
    IIDSink() : DispatchDriver(interfaces::IdSink) {}
    void SetIds(std::int32_t kind, const IdList& ids);
};

class ITkCtrl : public DispatchDriver
{
public:
    ITkCtrl() : DispatchDriver(interfaces::ResultStoredSink) {}
    void FireReviewResultStoredEvent(const std::string& result);
};

} // namespace automation
