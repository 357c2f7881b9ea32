// Objects a caller hands to another program so that it can be called back: a progress object, an id
// sink for a data selection, and the review's result-stored notification sink. The caller keeps the
// object alive for as long as it has handed it out.
#pragma once

#include "AutomationObject.h"

#include <string>

namespace automation {

class ProgressAutomation : public AutomationObject
{
public:
    ProgressAutomation();

    virtual void SetText(const CString& text) = 0;
};

class IdSinkAutomation : public AutomationObject
{
public:
    IdSinkAutomation();

    virtual void SetIds(std::int32_t kind, const IdList& ids) = 0;
};

class ResultStoredSinkAutomation : public AutomationObject
{
public:
    ResultStoredSinkAutomation();

    // `result` is the stored result, serialised.
    virtual void FireReviewResultStoredEvent(const std::string& result) = 0;
};

} // namespace automation
