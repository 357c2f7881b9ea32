// The base of every class that other programs can drive: a document's automation interface, a sink or
// a progress object. The object makes its own adaptor, is exported on first use and withdrawn from
// the bus when it is destroyed.
#pragma once

#include "AutomationTypes.h"

#include <memory>

namespace automation {

class DispatchAdaptor;

class AutomationObject
{
public:
    AutomationObject();
    AutomationObject(const AutomationObject&) = delete;
    AutomationObject& operator=(const AutomationObject&) = delete;
    virtual ~AutomationObject();

    DispatchAdaptor& Adaptor();
    // Exports the object (once) and answers where callers reach it; null without a bus.
    ObjectRef Export();

protected:
    virtual std::unique_ptr<DispatchAdaptor> MakeAdaptor() = 0;

private:
    std::unique_ptr<DispatchAdaptor> m_adaptor;
};

} // namespace automation
