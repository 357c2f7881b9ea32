// The base of every class that other programs can drive: a document's automation interface, a sink or
// a progress object. The object makes its own adaptor, is exported on first use and withdrawn from
// the bus when it is destroyed.
#pragma once

#include "AutomationTypes.h"

#include <memory>

namespace automation {

class DispatchAdaptor;
struct DispatchInterface;

class AutomationObject
{
public:
    AutomationObject(const AutomationObject&) = delete;
    AutomationObject& operator=(const AutomationObject&) = delete;
    virtual ~AutomationObject();

    DispatchAdaptor& Adaptor();
    // Exports the object (once) and answers where callers reach it; null without a bus.
    ObjectRef Export();

protected:
    // An object that serves an interface written as a table of rows (MemberTable.h).
    explicit AutomationObject(const DispatchInterface& served);
    // An object that makes an adaptor of its own (MakeAdaptor).
    AutomationObject();

    // By default the adaptor that runs the rows of the served interface.
    virtual std::unique_ptr<DispatchAdaptor> MakeAdaptor();

private:
    const DispatchInterface* m_served = nullptr;
    std::unique_ptr<DispatchAdaptor> m_adaptor;
};

} // namespace automation
