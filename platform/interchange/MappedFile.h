// A file's bytes mapped read-only for one pass of parsing: large text files are read several times faster
// so than through a copy into a buffer, and nothing is allocated for them.
#pragma once

#include <string>
#include <string_view>

class MappedFile
{
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False when the path is not a regular file that can be read.
    bool Open(const std::string& path);
    std::size_t Size() const { return m_size; }
    std::string_view Text() const { return {static_cast<const char*>(m_data), m_size}; }

private:
    void* m_data = nullptr;
    std::size_t m_size = 0;
};
