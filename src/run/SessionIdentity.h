// Whom this program works for, as the running-object table registers and finds the suite's programs:
// the laboratory database's server, the project and the user. All empty before a log-on.
#pragma once

#include <framework/core/CString.h>

struct SessionIdentity
{
    CString server;
    CString project;
    CString user;

    static SessionIdentity Current();
};
