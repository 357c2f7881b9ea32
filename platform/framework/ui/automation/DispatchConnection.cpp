/*
 * Carries the lease on a remote object and sees that one holder gives it back. Moving empties the
 * source, and assignment and destruction both go through Release, which notifies the server's host
 * without waiting.
 */
#include "DispatchConnection.h"

#include "BusCall.h"

#include <QDBusObjectPath>

namespace automation {

DispatchConnection::DispatchConnection(DispatchConnection&& other) noexcept
    : m_ref(std::move(other.m_ref)), m_leased(other.m_leased)
{
    other.m_ref = ObjectRef{};
    other.m_leased = false;
}

DispatchConnection& DispatchConnection::operator=(DispatchConnection&& other) noexcept
{
    // A self-move must not reach Release, which would give up the lease and forget the object.
    if (this != &other) {
        Release();
        m_ref = std::move(other.m_ref);
        m_leased = other.m_leased;
        other.m_ref = ObjectRef{};
        other.m_leased = false;
    }
    return *this;
}

DispatchConnection::~DispatchConnection()
{
    Release();
}

void DispatchConnection::Release()
{
    // An object held without a lease is only forgotten. Clearing both fields afterwards makes a
    // second Release do nothing.
    if (m_leased && !m_ref.IsNull()) {
        BusCall::HostNoReply(QString::fromStdString(m_ref.service), QStringLiteral("Release"),
                             {QVariant::fromValue(QDBusObjectPath(QString::fromStdString(m_ref.path)))});
    }
    m_ref = ObjectRef{};
    m_leased = false;
}

} // namespace automation
