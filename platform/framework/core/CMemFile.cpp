/*
 * A file held in a byte buffer with one position that reads, writes and seeks share. Both
 * constructors copy the caller's bytes, writing grows the buffer as needed, and Detach hands it
 * over and leaves the file empty.
 */
#include "CMemFile.h"

#include "Exceptions.h"

#include <QtCore/QByteArray>
#include <cstring>

CMemFile::CMemFile(const void* data, size_t size)
    : m_bytes(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size)
{
}

CMemFile::CMemFile(const QByteArray& bytes) : CMemFile(bytes.constData(), static_cast<size_t>(bytes.size()))
{
}

unsigned int CMemFile::Read(void* buffer, unsigned int count)
{
    const size_t n = std::min<size_t>(count, BytesLeft());
    if (n > 0) {
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
    }
    return static_cast<unsigned int>(n);
}

void CMemFile::Write(const void* buffer, unsigned int count)
{
    if (count == 0) {
        return;
    }
    // Overwrites first and grows only by the rest: 4 bytes written at position 6 of 8 make the
    // size 10.
    if (m_position + count > m_bytes.size()) {
        m_bytes.resize(m_position + count);
    }
    std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
}

uint64_t CMemFile::Seek(int64_t offset, SeekPosition from)
{
    const int64_t base = from == begin     ? 0
                         : from == current ? static_cast<int64_t>(m_position)
                                           : static_cast<int64_t>(m_bytes.size());
    const int64_t target = base + offset;
    // The end itself is a valid target, where a write appends; anything beyond it raises badSeek.
    if (target < 0 || target > static_cast<int64_t>(m_bytes.size())) {
        AfxThrowFileException(CFileException::badSeek);
    }
    m_position = static_cast<size_t>(target);
    return m_position;
}

void CMemFile::SetLength(uint64_t length)
{
    m_bytes.resize(static_cast<size_t>(length));
    // Shortening pulls the position back to the new end, so it never points past the buffer.
    m_position = std::min<size_t>(m_position, m_bytes.size());
}

QByteArray CMemFile::ToByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), static_cast<qsizetype>(m_bytes.size()));
}

std::vector<uint8_t> CMemFile::Detach()
{
    m_position = 0;
    return std::exchange(m_bytes, {});
}
