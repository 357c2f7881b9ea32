// Framework errors. They are thrown by value and caught at the edges (message procedures, archive
// loading, automation calls); none may cross Qt's event dispatch.
#pragma once

#include "CObject.h"
#include "CString.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    // A short text for logs and message boxes.
    virtual CString GetErrorMessage() const;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum Cause {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema
    };

    explicit CArchiveException(int cause = none, CString fileName = CString())
        : m_cause(cause), m_strFileName(std::move(fileName))
    {
    }
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, CString fileName = CString())
        : m_cause(cause), m_strFileName(std::move(fileName))
    {
    }
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
};

// Thrown by a failed dialog data exchange after the user has been told; carries no text of its own.
class CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
};

class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
};

class CNotSupportedException : public CException
{
    DECLARE_DYNAMIC(CNotSupportedException)
};

// An argument out of range, such as a collection index past the end.
class CInvalidArgException : public CException
{
    DECLARE_DYNAMIC(CInvalidArgException)
};

[[noreturn]] void AfxThrowArchiveException(int cause, const CString& fileName = CString());
[[noreturn]] void AfxThrowFileException(int cause, const CString& fileName = CString());
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
