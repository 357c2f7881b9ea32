// The folder where files handed to other programs (file drops, archives of copied objects) are written:
// one per process, made on first use, readable by the user only (mode 0700), removed when the process
// ends. Names under it are single file names: nothing taken from data can lead out of the folder.
#pragma once

#include <framework/core/CString.h>

namespace kw::clipboard {

// The folder, ending in "/"; empty when it cannot be made.
CString PrivateTempFolder();

// The full path of fileName in the folder. The name is one path component: a "/" or a control
// character in it becomes "_". Answers false (path left empty) for an empty name, "." and "..", a
// name longer than a file name may be, or when the folder cannot be made.
bool MakePrivateTempFilePath(const CString& fileName, CString& path);

// A new, empty folder of its own inside the private folder, ending in "/": files written for one transfer
// there never meet files of the same name written for another. Empty when it cannot be made.
CString MakePrivateTempSubfolder();

// As MakePrivateTempFilePath, in `folder` (the private folder or one MakePrivateTempSubfolder made).
bool MakePrivateTempFilePathIn(const CString& folder, const CString& fileName, CString& path);

} // namespace kw::clipboard
