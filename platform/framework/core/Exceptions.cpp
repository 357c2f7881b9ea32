#include "Exceptions.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

CString CException::GetErrorMessage() const
{
    return CString(GetRuntimeClass()->m_lpszClassName);
}

CString CArchiveException::GetErrorMessage() const
{
    static const char* const texts[] = {
        "no error",
        "an unexpected error occurred while reading or writing the data",
        "the data cannot be written: it is open for reading only",
        "the data ends before its end was expected",
        "the data cannot be read: it is open for writing only",
        "the data refers to an object that does not exist",
        "the data holds an object of an unexpected kind",
        "the data was written by an incompatible version",
    };
    const char* text = m_cause >= 0 && m_cause <= badSchema ? texts[m_cause] : texts[genericException];
    CString msg(text);
    if (!m_strFileName.IsEmpty()) {
        msg = "\"" + m_strFileName + "\": " + msg;
    }
    return msg;
}

CString CFileException::GetErrorMessage() const
{
    CString msg;
    msg.Format("file error %d", m_cause);
    if (!m_strFileName.IsEmpty()) {
        msg = "\"" + m_strFileName + "\": " + msg;
    }
    return msg;
}

void AfxThrowArchiveException(int cause, const CString& fileName)
{
    throw CArchiveException(cause, fileName);
}

void AfxThrowFileException(int cause, const CString& fileName)
{
    throw CFileException(cause, fileName);
}

void AfxThrowUserException()
{
    throw CUserException();
}

void AfxThrowMemoryException()
{
    throw CMemoryException();
}

void AfxThrowNotSupportedException()
{
    throw CNotSupportedException();
}

void AfxThrowInvalidArgException()
{
    throw CInvalidArgException();
}
