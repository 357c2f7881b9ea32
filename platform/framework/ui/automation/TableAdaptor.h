// The one adaptor of every object whose interface is a table of rows (MemberTable.h): a call runs the
// row's member on the object.
#pragma once

#include "DispatchAdaptor.h"

namespace automation {

class AutomationObject;

class TableAdaptor final : public DispatchAdaptor
{
public:
    TableAdaptor(AutomationObject& object, const DispatchInterface& iface)
        : m_object(object), m_interface(iface)
    {
    }

    const DispatchInterface& Interface() const override { return m_interface; }
    // A row without a call (a member this system only calls elsewhere) answers MemberNotFound.
    QVariantList Call(const DispatchMember& member, const QVariantList& args) override;

private:
    AutomationObject& m_object;
    const DispatchInterface& m_interface;
};

} // namespace automation
