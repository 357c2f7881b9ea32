// A folder a node server keeps its socket or its state in. It is looked at without following links: a
// folder there must be a folder, belong to the server's user and be closed to the others `forbidden`
// names (permission bits), or the server refuses it; a path that is something else is never touched.
#pragma once

#include <QString>
#include <sys/types.h>

namespace ServerFolder {

// Makes the folder with `mode` when nothing is there (its parents as needed). Empty when it may be used,
// else why not.
QString Take(const QString& path, mode_t mode, mode_t forbidden);

} // namespace ServerFolder
