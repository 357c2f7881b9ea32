// Values that cross the automation boundary, kept free of Qt so that documents and callers can include
// them cheaply. Strings are UTF-8 CStrings; id lists travel as arrays of 32-bit ids; an object argument
// (a sink, a progress object) is a reference to an object exported by another process on the bus.
#pragma once

#include <cstdint>
#include <framework/core/CString.h>
#include <string>
#include <vector>

namespace automation {

using IdList = std::vector<std::uint32_t>;

// Where an exported object lives: the owner's unique bus name and the object path.
struct ObjectRef
{
    std::string service;
    std::string path;

    bool IsNull() const { return service.empty() || path.empty(); }
    bool operator==(const ObjectRef&) const = default;
};

// Outcome of an outgoing call or of a connection attempt. Ok is 0 so that callers written for
// "0 = success" status words read it naturally.
enum Status : int
{
    Ok = 0,
    NotAttached,    // the driver holds no object
    ServerGone,     // the serving process or object no longer exists
    NoReply,        // no answer within the time-out (or the server left while answering)
    AccessDenied,   // the server belongs to another user
    MemberNotFound, // the object does not have that member
    TypeMismatch,   // the arguments do not fit the member
    Failed,         // the member ran and failed, or the bus is unusable
    NameNotFound,   // no program is known or registered under the name
    StartFailed,    // the program could not be started or did not register in time
    NameTaken,      // another object is already registered under the name
    Busy // the server kept answering "retry later" (a dialog open, a task running) until the time-out
};

const char* StatusText(Status status);

} // namespace automation
