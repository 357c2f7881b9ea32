// What a caller holds of an object in another program (its IDispatch): where the object lives and, when
// the caller connected through the running-object table, the lease that keeps it alive. Destroying or
// releasing the connection gives the lease back.
#pragma once

#include "AutomationTypes.h"

namespace automation {

class DispatchConnection
{
public:
    DispatchConnection() = default;
    // `leased`: the caller took a lease with Connect or CreateInstance and must give it back.
    DispatchConnection(ObjectRef ref, bool leased) : m_ref(std::move(ref)), m_leased(leased) {}
    DispatchConnection(DispatchConnection&& other) noexcept;
    DispatchConnection& operator=(DispatchConnection&& other) noexcept;
    DispatchConnection(const DispatchConnection&) = delete;
    DispatchConnection& operator=(const DispatchConnection&) = delete;
    ~DispatchConnection();

    bool IsNull() const { return m_ref.IsNull(); }
    const ObjectRef& Ref() const { return m_ref; }
    // Gives the lease back (without waiting for the server) and forgets the object.
    void Release();

private:
    ObjectRef m_ref;
    bool m_leased = false;
};

} // namespace automation
