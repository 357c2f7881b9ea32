// Writes the C++ text of the generated files from resolved resource files.
#pragma once

#include "ResourceModel.h"

#include <string>
#include <vector>

namespace kw::resgen {

// The id header of one file: every name the file defines, typed by the kinds it exists in.
std::string emitIdHeader(const FileModel& file, const std::vector<const Symbol*>& symbols);

// The tables of one file. controlIds are the control numbers this file contributes to the control table.
std::string emitTables(const FileModel& file, const std::vector<const Symbol*>& symbols,
                       const std::vector<uint32_t>& controlIds);

// The list of every file's tables, read by the lookup at run time.
std::string emitIndex(const std::vector<std::string>& subsystems);

} // namespace kw::resgen
