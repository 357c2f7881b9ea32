/*
 * Turns a driver's member calls into bus messages and the replies into plain values. Call finds
 * the member in the local interface table and sends its name, whereas Invoke sends the dispatch
 * number to the object's common Invoke method. Both go through BusCall::Send, which handles events
 * while it waits, and both record the outcome in m_lastStatus, which the next call overwrites.
 */
#include "DispatchDriver.h"

#include "BusCall.h"
#include "BusNames.h"
#include "DispatchValues.h"

#include <QDBusVariant>

namespace automation {

void DispatchDriver::AttachDispatch(DispatchConnection connection)
{
    // The move assignment first gives back the lease of the object attached before.
    m_connection = std::move(connection);
}

void DispatchDriver::AttachDispatch(const ObjectRef& ref)
{
    m_connection = DispatchConnection(ref, false);
}

void DispatchDriver::ReleaseDispatch()
{
    m_connection.Release();
}

// An unknown member is reported before a missing object, and neither case sends anything.
QVariantList DispatchDriver::Call(const char* name, const QVariantList& args)
{
    const DispatchMember* member = m_interface.ByName(name);
    if (!member) {
        m_lastStatus = MemberNotFound;
        return {};
    }
    if (m_connection.IsNull()) {
        m_lastStatus = NotAttached;
        return {};
    }
    // Without an interface name the object resolves the member itself, so a driver also reaches an
    // object that serves the member under another of this system's interfaces.
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromStdString(m_connection.Ref().service),
                                                       QString::fromStdString(m_connection.Ref().path),
                                                       QString(), QString::fromLatin1(member->name));
    call.setArguments(args);
    // A call is meant for the attached object, so the bus must not start a program to receive it.
    call.setAutoStartService(false);
    BusCall::Result result = BusCall::Send(call);
    QVariantList values;
    // An answer that does not match the member's out signature turns a successful call into
    // TypeMismatch, so callers can rely on the number and types of the values when the status is
    // Ok.
    if (result.status == Ok && !wire::FromWire(result.values, QString::fromLatin1(member->out), values)) {
        result.status = TypeMismatch;
    }
    m_lastStatus = result.status;
    return result.status == Ok ? values : QVariantList{};
}

// The fallback also comes back when the call succeeds but the member's out signature is empty, so
// LastStatus is what tells success from failure.
QVariant DispatchDriver::CallValue(const char* member, const QVariantList& args, const QVariant& fallback)
{
    const QVariantList values = Call(member, args);
    return values.isEmpty() ? fallback : values.first();
}

// The number is sent without a look in the local table, so a member missing there can still be
// called.
QVariantList DispatchDriver::Invoke(std::int32_t dispid, const QVariantList& args)
{
    if (m_connection.IsNull()) {
        m_lastStatus = NotAttached;
        return {};
    }
    // Elements of a D-Bus array share one type; variants let arguments of different types travel
    // in one list.
    QVariantList packed;
    for (const QVariant& v : args) {
        packed << QVariant::fromValue(QDBusVariant(v));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromStdString(m_connection.Ref().service), QString::fromStdString(m_connection.Ref().path),
        BusNames::DispatchInterface(), QStringLiteral("Invoke"));
    call.setArguments({dispid, QVariant::fromValue(packed)});
    call.setAutoStartService(false);
    const BusCall::Result result = BusCall::Send(call);
    m_lastStatus = result.status;
    if (result.status != Ok || result.values.size() != 1) {
        return {};
    }
    const QVariantList received = qdbus_cast<QVariantList>(result.values.first());
    QVariantList values;
    // The argument count separates a property's reader from its writer, which share one number.
    const DispatchMember* member = m_interface.ByDispid(dispid, static_cast<int>(args.size()));
    if (member && wire::FromWire(received, QString::fromLatin1(member->out), values)) {
        return values;
    }
    for (const QVariant& v : received) {
        values << (v.metaType() == QMetaType::fromType<QDBusVariant>() ? v.value<QDBusVariant>().variant()
                                                                       : v);
    }
    return values;
}

} // namespace automation
