// This process's presence on the session bus: the objects it exports, the running-object-table names
// it owns, its class factory, and the leases its clients hold.
//
// Every incoming call is first checked against the caller's Unix user: only the user who runs this
// program may drive it, whatever the bus lets through. Clients lease the objects they connect to; a
// lease ends with Release or when the client's connection leaves the bus.
#pragma once

#include "AutomationTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace automation {

class DispatchAdaptor;

class AutomationServer
{
public:
    static AutomationServer& Instance();

    // False when there is no session bus: automation is then off and every operation fails cleanly.
    bool IsAvailable() const;

    // Makes the object callable; answers where it lives. Exporting again answers the same place.
    ObjectRef Export(DispatchAdaptor& object);
    // Withdraws the object, its leases and every table name registered for it.
    void Withdraw(DispatchAdaptor& object);

    // Running-object-table names owned by this process (see RunningObjectTable).
    Status RegisterName(const CString& name, DispatchAdaptor& object, const CString& server,
                        const CString& project, const CString& user, std::uint32_t& cookie);
    void RevokeName(std::uint32_t cookie);

    // A multi-instance class factory: each caller that started this program for automation receives a
    // new object from `create` (null refuses). A program started by a caller waits for the instance
    // name the caller gave it; the factory serves that one caller and then withdraws the name.
    using Factory = std::function<DispatchAdaptor*()>;
    void RegisterClassFactory(Factory create);

    // What this program tells others that count, lock or shut down the suite's programs.
    void SetIdentity(const CString& program, const CString& server, const CString& user,
                     bool startedForAutomation);
    // Lock (true) or unlock the program for its user; answers whether it did. Without a handler the
    // program cannot be locked.
    void SetLockHandler(std::function<bool(bool lock)> handler);
    // Asked to end; without a handler the event loop quits.
    void SetShutdownHandler(std::function<void()> handler);

    int LeaseCount() const;
    int LeaseCount(const DispatchAdaptor& object) const;
    // Told the new total whenever a lease is taken or ends (Merivane ends when none is left).
    void SetLeaseObserver(std::function<void(int total)> observer);

    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;
    ~AutomationServer();

private:
    AutomationServer();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace automation
