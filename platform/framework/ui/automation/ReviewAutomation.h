// The review document as other programs drive it (the object the Kestrawn class factory makes).
#pragma once

#include "DocumentAutomation.h"

namespace automation {

class ReviewAutomation : public DocumentAutomation
{
public:
    ReviewAutomation();

    // Answers of SetNotification and ClearNotification, as the suite's clients compare them.
    static constexpr std::int32_t kNullSink = std::int32_t(0x80004003);      // E_POINTER
    static constexpr std::int32_t kAnotherSinkHeld = 170;
    static constexpr std::int32_t kNoSinkHeld = std::int32_t(0x80004005);    // E_FAIL

    virtual void ReviewDataAsync(std::int16_t kind, const IdList& ids) = 0; // dispid 2
    virtual std::int32_t SetNotification(const ObjectRef& sink) = 0;
    virtual std::int32_t ClearNotification() = 0;
    virtual void SelectSystem(const CString& system, const CString& node) = 0;
    virtual std::int32_t GetIds(IdList& ids, std::int32_t kind) = 0;
    virtual void ReviewData(std::int16_t kind, const IdList& ids) = 0; // dispid 1006
    virtual void PreviewReport(std::int16_t kind, const IdList& ids, const CString& method) = 0;
    virtual void SetView(std::int32_t view) = 0;
    virtual bool IsReady() = 0;
};

} // namespace automation
