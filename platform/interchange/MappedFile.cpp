#include <fcntl.h>
#include <interchange/MappedFile.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::~MappedFile()
{
    if (m_data)
        munmap(m_data, m_size);
}

bool MappedFile::Open(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info = {};
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    m_size = ok ? std::size_t(info.st_size) : 0;
    if (ok && m_size > 0) {
        // Populated at once: one call instead of a page fault for every page the parser reaches.
        m_data = mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        ok = m_data != MAP_FAILED;
        m_data = ok ? m_data : nullptr;
    }
    close(fd);
    return ok;
}
