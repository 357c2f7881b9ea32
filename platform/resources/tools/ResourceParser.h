// Reads one resource file into a FileModel. Names stay unresolved; the compiler resolves them across
// all files once every file is read.
#pragma once

#include "ResourceModel.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kw::resgen {

// A C identifier: a letter or underscore, then letters, digits and underscores.
bool isIdentifier(std::string_view s);

// Appends "file:line: message" to errors and answers false on the first fault in the file.
bool parseResourceFile(const std::filesystem::path& path, FileModel& out, std::vector<std::string>& errors);

} // namespace kw::resgen
