// Whether a path names an existing folder (not a file): the export destinations are checked with it.
#pragma once

#include <framework/core/CString.h>

bool DirectoryExists(const CString& path);
