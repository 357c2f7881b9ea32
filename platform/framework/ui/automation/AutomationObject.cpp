#include "AutomationObject.h"

#include "AutomationServer.h"
#include "DispatchAdaptor.h"

namespace automation {

AutomationObject::AutomationObject() = default;

AutomationObject::~AutomationObject() = default;

DispatchAdaptor& AutomationObject::Adaptor()
{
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
