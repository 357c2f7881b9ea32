// The rules every component name keeps, whichever method family holds the component: no white space
// around it, no control characters, at most the width the stored tables give a name.
#pragma once

#include <framework/core/CString.h>

struct BaseComponent
{
    static constexpr int kNameChars = 30;
    // The name as a component may carry it (a channel name is held to the same rules).
    static CString CheckName(const CString& name);
};
