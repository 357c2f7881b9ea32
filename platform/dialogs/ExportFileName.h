// The characters an export file name may not hold, whichever system later reads the file.
#pragma once

#include <framework/core/CString.h>

// Whether `name` holds none of \ " : ? / * < > |.
bool IsExportFileNameClean(const CString& name);
