// The file list that the clipboard and drops carry for archive files: a 20-byte DROPFILES header (offset
// of the names, drop point, non-client flag, wide flag) followed by NUL-terminated paths and one more NUL.
// Peers of another make read it as they wrote it, so both the wide and the narrow form are read.
#pragma once

#include <QByteArray>
#include <framework/core/CString.h>
#include <vector>

namespace FileDropList {

constexpr int kHeaderBytes = 20;

// The paths as a wide (UTF-16) list, as written on this system.
QByteArray Build(const std::vector<CString>& paths);
// The paths of a list; false (nothing read) when the data is shorter than the header or its offset of the
// names points into it. Empty names are skipped; the list ends at an empty name or the end of the data.
bool Parse(const QByteArray& data, std::vector<CString>& paths);

} // namespace FileDropList
