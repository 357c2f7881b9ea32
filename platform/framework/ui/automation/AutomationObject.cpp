/*
 * Makes an object's adaptor on first demand and keeps it, so that each export goes through the
 * same one.
 */
#include "AutomationObject.h"

#include "AutomationServer.h"
#include "TableAdaptor.h"

#include <stdexcept>

namespace automation {

AutomationObject::AutomationObject(const DispatchInterface& served) : m_served(&served) {}

AutomationObject::AutomationObject() = default;

AutomationObject::~AutomationObject() = default;

std::unique_ptr<DispatchAdaptor> AutomationObject::MakeAdaptor()
{
    if (m_served == nullptr) {
        throw std::logic_error("an automation object without an interface must make its own adaptor");
    }
    return std::make_unique<TableAdaptor>(*this, *m_served);
}

DispatchAdaptor& AutomationObject::Adaptor()
{
    // Creation waits until here because MakeAdaptor is virtual: called from the base constructor,
    // it would not reach a derived class's override.
    if (!m_adaptor) {
        m_adaptor = MakeAdaptor();
    }
    return *m_adaptor;
}

ObjectRef AutomationObject::Export()
{
    return AutomationServer::Instance().Export(Adaptor());
}

} // namespace automation
