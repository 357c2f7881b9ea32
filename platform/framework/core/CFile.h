// A file on disk. A file created for writing is written to a temporary file beside it and takes the
// target's place only when it is closed, so a failed or abandoned write never leaves a half-written
// file behind nor destroys the one that was there. Errors raise CFileException with their cause.
#pragma once

#include "CString.h"
#include "CoreTypes.h"

#include <cstdint>
#include <memory>

class CFileException;
class QFileDevice;

// File attributes as Win32 reports them; only readOnly and directory have a meaning here.
struct CFileStatus
{
    enum Attribute : std::uint8_t
    {
        normal = 0x00,
        readOnly = 0x01,
        directory = 0x10
    };
    std::uint64_t m_size = 0;
    std::uint8_t m_attribute = normal;
    CString m_szFullName;
};

class CFile
{
public:
    enum OpenFlags : unsigned int
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2
    };

    CFile();
    // Opens or raises CFileException.
    CFile(const char* lpszFileName, unsigned int nOpenFlags);
    // Closes an open file; while an exception unwinds the stack, a file being written is discarded.
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE when the file cannot be opened; pError (when given) receives the cause.
    virtual BOOL Open(const char* lpszFileName, unsigned int nOpenFlags, CFileException* pError = nullptr);
    // Finishes the file: a new file replaces its target now. Raises CFileException when that fails.
    virtual void Close();
    // Closes without raising; a new file being written is discarded.
    virtual void Abort();
    BOOL IsOpen() const;

    // Reads up to nCount bytes; fewer only at the end of the file.
    virtual unsigned int Read(void* lpBuf, unsigned int nCount);
    // Reads exactly nCount bytes; a file that ends first raises CFileException::endOfFile.
    void EnsureRead(void* lpBuf, unsigned int nCount);
    virtual void Write(const void* lpBuf, unsigned int nCount);
    virtual void Flush();

    std::uint64_t Seek(std::int64_t lOff, unsigned int nFrom);
    void SeekToBegin() { Seek(0, begin); }
    std::uint64_t SeekToEnd() { return Seek(0, end); }
    std::uint64_t GetPosition() const;
    std::uint64_t GetLength() const;
    void SetLength(std::uint64_t dwNewLen);

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;

    BOOL GetStatus(CFileStatus& rStatus) const;
    static BOOL GetStatus(const char* lpszFileName, CFileStatus& rStatus);
    // Applies the read-only attribute of the status to the file.
    static void SetStatus(const char* lpszFileName, const CFileStatus& status);
    static void Remove(const char* lpszFileName);
    static void Rename(const char* lpszOldName, const char* lpszNewName);

protected:
    QFileDevice& device() const;
    [[noreturn]] void fail(int cause) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    CString m_strFileName;
    int m_unwindingAtOpen = 0; // exceptions in flight when the file was opened
};
