#include <cstdio>
#include <cstdlib>
#include <interchange/FileReplacement.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// mkstemp makes the file private; an exported file gets the permissions any new file of the user gets.
void giveUsualPermissions(int fd)
{
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

} // namespace

FileReplacement::FileReplacement(std::string destination) : m_destination(std::move(destination))
{
    std::string pattern = m_destination + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return;
    giveUsualPermissions(fd);
    close(fd);
    m_temp = pattern;
}

FileReplacement::~FileReplacement()
{
    if (!m_committed && !m_temp.empty())
        std::remove(m_temp.c_str());
}

bool FileReplacement::Commit()
{
    if (m_temp.empty() || std::rename(m_temp.c_str(), m_destination.c_str()) != 0)
        return false;
    m_committed = true;
    return true;
}
