// The running-object table: programs find each other's objects by name ("Kestrawn:" + system, "Review",
// "InstrumentEditor", the sibling programs) and start a program when nobody serves the name.
//
// Names live on the user's session bus, so only the user's own programs see them; every call is
// checked against the caller's Unix user as well. No credential travels: the password parameters the
// callers pass are not sent anywhere.
#pragma once

#include "AutomationTypes.h"
#include "DispatchConnection.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace automation {

class AutomationObject;

// Told when Connect has to start a program, which may take a while.
class ConnectProgress
{
public:
    virtual ~ConnectProgress() = default;
    virtual void Starting(const CString& program) = 0;
};

class RunningObjectTable
{
public:
    enum Option
    {
        // The object registered under the name; when none is, start the program and take the object
        // its class factory makes.
        FindOrStart = 1,
        // Always a new instance from the program's class factory, one process per caller.
        NewInstance = 2
    };

    // Registers `object` under `name` for the database server, project and user it works with.
    // Answers 0 and a cookie for Revoke, or the reason it failed (another program holds the name).
    static int Register(const CString& name, const CString& server, const CString& project,
                        const CString& user, AutomationObject& object, std::uint32_t& cookie);
    // Withdraws a registration; the cookie becomes 0. Revoking cookie 0 does nothing.
    static void Revoke(std::uint32_t& cookie);

    // Connects to the object known by `name` (see Option); the connection holds a lease until it is
    // released. On failure answers the reason and reports `messageId` to the message reporter. `node`,
    // `project` and `user` describe what the caller works on; the bus itself establishes the user.
    static int Connect(const CString& name, const CString& node, const CString& project, const CString& user,
                       const CString& password, int option, DispatchConnection& connection,
                       ConnectProgress* progress, std::uint32_t messageId);

    // Non-zero while an object is registered under the name.
    static int IsRunning(const CString& name, const CString& node, const CString& project,
                         const CString& user);

    // The suite's programs of `user` working against the database `server`. `otherProgramsOnly` leaves
    // this program out; `countAutomationStarted` includes programs that a caller started for
    // automation (they end with their caller).
    static int CountAppsRunning(const CString& server, const CString& user, bool otherProgramsOnly,
                                bool countAutomationStarted);
    // Locks (lock != 0) or unlocks the other programs; `programs` receives the names of those that did.
    // Answers how many did.
    static int LockAppsRunning(const CString& server, const CString& user, int lock,
                               std::vector<CString>& programs);
    // Asks the other programs to end; answers how many were asked.
    static int ShutDownAppsRunning(const CString& server, const CString& user);
    // Asks the program that registered `name` (another program of this user) to end: 0 when it was
    // asked, NameNotFound when nobody else holds the name, or the reason the call failed.
    static int ShutDownProgram(const CString& name);

    // Shows a message by its string id; the window layer installs one that shows a message box.
    static void SetMessageReporter(std::function<void(std::uint32_t messageId)> reporter);
};

} // namespace automation
