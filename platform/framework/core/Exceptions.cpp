/*
 * Defines the class records of the exception types, their message texts and the functions that
 * throw them. A message starts from the text for the stored cause and is preceded by the file name
 * if there is one. The records let IsKindOf tell the types apart at run time.
 */
#include "Exceptions.h"

// The second argument must be the real base class, since IsKindOf follows these links. The macro
// sets no creator and does not register the class, so none of these can be created by name.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

CString CException::GetErrorMessage() const
{
    // GetRuntimeClass is virtual, so a derived class without a text of its own answers its own
    // class name here.
    return CString(GetRuntimeClass()->m_lpszClassName);
}

CString CArchiveException::GetErrorMessage() const
{
    // The cause is used directly as the index, so the texts must stay in the order of the cause
    // values, with the one for badSchema last.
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
    // A cause outside the table gets the general text instead of reading past the array.
    const char* text = m_cause >= 0 && m_cause <= badSchema ? texts[m_cause] : texts[genericException];
    CString msg(text);
    if (!m_strFileName.IsEmpty()) {
        msg = "\"" + m_strFileName + "\": " + msg;
    }
    return msg;
}

CString CFileException::GetErrorMessage() const
{
    // A new cause needs its text at the matching index, and the range test below must then name
    // the new last cause.
    static const char* const texts[] = {
        "no error",
        "an unexpected error occurred while using the file",
        "the file was not found",
        "the path is not valid",
        "too many files are open",
        "access to the file was denied",
        "the file is not open",
        "the current folder cannot be removed",
        "the folder is full",
        "the position lies outside the file",
        "a hardware error occurred while reading or writing the file",
        "the file is in use",
        "a part of the file is locked",
        "the disk is full",
        "the file ends before its end was expected",
    };
    CString msg(m_cause >= 0 && m_cause <= endOfFile ? texts[m_cause] : texts[genericException]);
    if (!m_strFileName.IsEmpty()) {
        // With the file name a.txt and the cause for a full disk, the message reads "a.txt": the
        // disk is full.
        msg = "\"" + m_strFileName + "\": " + msg;
    }
    return msg;
}

void AfxThrowArchiveException(int cause, const CString& fileName)
{
    // The exception is thrown as an object, not as a pointer, so handlers catch it by reference
    // and have nothing to delete.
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
