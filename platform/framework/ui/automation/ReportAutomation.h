// The report document as other programs drive it.
#pragma once

#include "DocumentAutomation.h"

namespace automation {

class ReportAutomation : public DocumentAutomation
{
public:
    ReportAutomation();

    virtual std::int32_t EditMethod(const CString& name) = 0;
    virtual std::int32_t PreviewReport(std::int32_t kind, const IdList& ids, const CString& method) = 0;
    virtual std::int32_t NewMethod() = 0;
};

} // namespace automation
