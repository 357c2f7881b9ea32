// What a moved derived channel was called before and is called now; the views that list it by name
// (the channel tables, the method set) rename its rows.
#pragma once

#include <framework/core/CString.h>

class Chan2DDerived;

struct RenameChannelInfo
{
    CString oldName;
    CString newName;
    Chan2DDerived* channel = nullptr; // not owned
};
