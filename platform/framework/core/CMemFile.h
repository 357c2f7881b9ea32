// An in-memory file: the byte buffer archives are stored into and loaded from (preference records,
// clipboard data). Shared-memory files of the clipboard derive from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class QByteArray;

class CMemFile
{
public:
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2
    };

    CMemFile() = default;
    explicit CMemFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    CMemFile(const void* data, size_t size);
    explicit CMemFile(const QByteArray& bytes);
    virtual ~CMemFile() = default;

    // Reads up to count bytes from the current position; answers how many were read.
    unsigned int Read(void* buffer, unsigned int count);
    // Writes at the current position, growing the file as needed.
    void Write(const void* buffer, unsigned int count);

    uint64_t GetPosition() const { return m_position; }
    uint64_t GetLength() const { return m_bytes.size(); }
    // Moves within the file; a position outside it raises CFileException::badSeek.
    uint64_t Seek(int64_t offset, SeekPosition from);
    void SeekToBegin() { m_position = 0; }
    uint64_t SeekToEnd() { return m_position = m_bytes.size(); }
    void SetLength(uint64_t length);
    size_t BytesLeft() const { return m_bytes.size() - static_cast<size_t>(m_position); }

    const std::vector<uint8_t>& GetData() const { return m_bytes; }
    QByteArray ToByteArray() const;
    // Hands the bytes to the caller and leaves the file empty.
    std::vector<uint8_t> Detach();

private:
    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};
