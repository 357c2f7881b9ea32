// Files and folders that hold secrets (the machine settings with the service password, the embedded
// database) must keep other accounts out. A looser one is worth one warning per process, not one at
// every session that opens it.
#pragma once

#include <QFileDevice>
#include <QString>

namespace kw::data {

// True the first time in this process that `path` is found to grant any of `forbidden`; false when it
// grants none of them, or when it was already reported.
bool FirstFoundLoose(const QString& path, QFileDevice::Permissions forbidden);

} // namespace kw::data
