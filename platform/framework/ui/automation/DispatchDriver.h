// The base of the client drivers: calls the members of an attached object by name or by dispatch
// number. A failed call answers empty values and leaves its status in LastStatus; it never throws and
// never waits longer than the automation time-out.
#pragma once

#include "DispatchConnection.h"
#include "DispatchInterface.h"

#include <QList>
#include <QVariant>

namespace automation {

class DispatchDriver
{
public:
    explicit DispatchDriver(const DispatchInterface& iface) : m_interface(iface) {}
    virtual ~DispatchDriver() = default;

    // Takes over a connection (and its lease).
    void AttachDispatch(DispatchConnection connection);
    // Drives an object that someone else holds, such as a sink a caller passed in.
    void AttachDispatch(const ObjectRef& ref);
    void ReleaseDispatch();
    bool IsAttached() const { return !m_connection.IsNull(); }
    const ObjectRef& Ref() const { return m_connection.Ref(); }

    Status LastStatus() const { return m_lastStatus; }

    // Calls by number, as callers that know only the dispatch id do; arguments and answers are the
    // plain values of DispatchValues.h.
    QVariantList Invoke(std::int32_t dispid, const QVariantList& args);

protected:
    // Calls the member of the driver's interface by name; empty answers on failure.
    QVariantList Call(const char* member, const QVariantList& args = {});
    // The first answer, or `fallback` when the call failed.
    QVariant CallValue(const char* member, const QVariantList& args, const QVariant& fallback);

private:
    const DispatchInterface& m_interface;
    DispatchConnection m_connection;
    Status m_lastStatus = Ok;
};

} // namespace automation
