// A text file read and written by lines. Lines come back as UTF-8 whatever the file holds: a byte-order
// mark says UTF-8 or UTF-16, and a line that is not valid UTF-8 was written as Windows-1252.
#pragma once

#include "CFile.h"

#include <optional>
#include <string>

class CStdioFile : public CFile
{
public:
    CStdioFile() = default;
    // Opens or raises CFileException.
    CStdioFile(const char* lpszFileName, unsigned int nOpenFlags);

    BOOL Open(const char* lpszFileName, unsigned int nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its "\n" or "\r\n"; FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    // Writes the text as it is (callers add "\n").
    void WriteString(const char* lpsz);

private:
    // A UTF-16 file is decoded whole on the first read; its lines then come from here.
    std::optional<std::string> m_utf16Text;
    size_t m_utf16Pos = 0;
    bool m_sniffed = false;

    void sniffEncoding();
};
