// The resource compiler behind kw-resgen: reads the resource files (one per subsystem, see
// platform/resources/README.md), checks them as a whole, and writes per subsystem an id header and a
// table source, plus an index of the subsystems. A file is rewritten only when its content changes,
// so adding a string recompiles only the code that includes that subsystem's header.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kw::resgen {

struct Options
{
    std::vector<std::filesystem::path> inputs; // *.res; the file name (without .res) names the subsystem
    std::filesystem::path headerDir;           // receives <subsystem>_ids.h
    std::filesystem::path sourceDir;           // receives <subsystem>_tables.cpp and resource_index.cpp
};

struct Result
{
    std::vector<std::string> errors;                 // "file:line: message"; nothing is written when any
    std::vector<std::filesystem::path> written;      // the outputs whose content changed
    std::vector<std::filesystem::path> dependencies; // every file read (resource files and images)
    bool ok() const { return errors.empty(); }
};

Result compileResources(const Options& options);

// Writes content unless the file already holds exactly that; true when it wrote.
bool writeIfChanged(const std::filesystem::path& file, const std::string& content);

} // namespace kw::resgen
