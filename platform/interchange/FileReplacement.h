// A file written beside its destination and moved over it only when complete, so that a failed export
// never leaves a half-written file nor destroys the one it was to replace.
#pragma once

#include <string>

class FileReplacement
{
public:
    explicit FileReplacement(std::string destination);
    ~FileReplacement(); // removes the partial file unless committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The path to write; empty when no file can be made in the destination's folder.
    const std::string& TempPath() const { return m_temp; }
    // Moves the written file over the destination; false when that fails.
    bool Commit();

private:
    std::string m_destination;
    std::string m_temp;
    bool m_committed = false;
};
