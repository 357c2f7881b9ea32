// Writes a file that holds records of the laboratory (audit backups and exports): it is created
// exclusively beside its destination, readable by its owner only, and takes the destination's place only
// once it is complete, so a failed or interrupted write never leaves half a file nor touches another
// file through a link planted under the chosen name.
#pragma once

#include <QString>
#include <functional>

namespace OwnerOnlyFile {

// The answer when the file cannot be created, written or put in place.
constexpr int kFileFailed = 1;

// `fill` writes the content into the new file named by its argument (closed before it is called) and
// answers 0 or its own code, which Write hands back after removing the file. `readOnly` leaves the file
// readable by its owner only, without write permission.
int Write(const QString& path, bool readOnly, const std::function<int(const QString& temporary)>& fill);

} // namespace OwnerOnlyFile
